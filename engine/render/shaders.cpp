/*
 * Holds the GLSL text of five programs: lit meshes, untextured bodies, far-off impostors, sprites
 * and UI. The mesh and body shaders and the impostor's fragment shader are pieces without a
 * version line, to be joined behind the shared starts, while the other sources stand alone.
 * Pose(), BaseColor(), FogAt() and Lit() live in the shared pieces, so those must come before a
 * main() that calls them. Each vertex shader hands its results to its fragment shader through
 * outputs matched by name and type, so both sides change together.
 */
#include "engine/render/shaders.hpp"

namespace eng::shaders {

// The version line must be the very first thing in a shader, so the text starts right after the
// opening bracket. Each instance row holds three matrix terms and the translation in w, which the
// 1.0 in local picks up. A limb is moved so its pivot height is at zero, turned, then moved back:
// with pivot 0.46 and angle 0.5, a corner at y 0.04, z 0 lands near y 0.09, z -0.20. Normals keep
// the instance's scale, so callers normalise them. A tint share of 0 keeps the vertex colour; 1
// multiplies it fully by the instance's.
const char* const kMeshInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aTintSwing;   // tint share, swing share, pivot height
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec4 iRow0;
layout(location = 6) in vec4 iRow1;
layout(location = 7) in vec4 iRow2;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iPose;        // x: limb swing, radians
uniform mat4 uViewProjection;
void Pose(out vec3 world, out vec3 normal) {
    vec3 p = aPosition;
    vec3 n = aNormal;
    float angle = aTintSwing.y * iPose.x;
    if (angle != 0.0) {
        // Limbs turn about the x axis through their hip or shoulder.
        float c = cos(angle), s = sin(angle);
        p.y -= aTintSwing.z;
        p = vec3(p.x, c * p.y - s * p.z, s * p.y + c * p.z);
        p.y += aTintSwing.z;
        n = vec3(n.x, c * n.y - s * n.z, s * n.y + c * n.z);
    }
    vec4 local = vec4(p, 1.0);
    world = vec3(dot(iRow0, local), dot(iRow1, local), dot(iRow2, local));
    normal = vec3(dot(iRow0.xyz, n), dot(iRow1.xyz, n), dot(iRow2.xyz, n));
}
vec3 BaseColor() { return aColor.rgb * mix(vec3(1.0), iColor.rgb, aTintSwing.x); }
)";

// Lit() expects a unit normal, and uLightDirection points the way the light travels, hence the
// minus. Ambient runs from ground colour for a normal facing down to sky colour for one facing up,
// half of each at level. With fog from 20 to 60, a point 30 away gives 0.25 from FogAt(), which
// Lit() eases to about 0.16. The 1e-3 keeps the division valid when start and end coincide.
// Brightness scales the lit colour but not the fog colour.
const char* const kLight = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform float uBrightness;
// How far into the fog a point is: 0 before it starts, 1 where it hides everything.
float FogAt(vec3 world) {
    return clamp((distance(world, uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
}
vec3 Lit(vec3 base, vec3 n, vec3 world) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uLightColor * diffuse) * uBrightness;
    float fog = FogAt(world);
    return mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog));
}
)";

// Fragment shaders in GLSL ES have no default float precision, so pieces that use floats need this
// line ahead of them. It is highp to match the vertex stage's default: a uniform declared in both
// stages, such as the impostor's uRise, must have the same precision in each or the program fails
// to link.
const char* const kFragmentStart = R"(#version 300 es
precision highp float;
)";

// The normal goes out as Pose() left it, since interpolation would change its length anyway. The
// world position goes along because fog is worked out for each pixel.
const char* const kMeshVertex = R"(
out vec3 vNormal;
out vec3 vColor;
out vec3 vWorld;
out vec2 vUv;
void main() {
    Pose(vWorld, vNormal);
    vColor = BaseColor();
    vUv = aUv;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// Normals blended between corners come out shorter than one, so they are normalised again before
// Lit(). The texture multiplies the tinted colour before lighting, and its alpha is ignored: the
// output is opaque.
const char* const kMeshFragment = R"(
in vec3 vNormal;
in vec3 vColor;
in vec3 vWorld;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uTextured;
out vec4 outColor;
void main() {
    vec3 base = vColor;
    if (uTextured > 0.5) base *= texture(uTexture, vUv).rgb;
    outColor = vec4(Lit(base, normalize(vNormal), vWorld), 1.0);
}
)";

// Lit() runs here, fog included, so kLight must be in the vertex stage. The normal has to be
// normalised first, because Pose() leaves the instance's scale in it and diffuse light would grow
// with it.
const char* const kFigureVertex = R"(
out vec3 vColor;
void main() {
    vec3 world, normal;
    Pose(world, normal);
    vColor = Lit(BaseColor(), normalize(normal), world);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Light and fog are already in the colour, so this needs no uniforms and no kLight.
const char* const kFigureFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// Dividing by size, which must not be zero, puts everything after it in body units. The lower
// corners lie on the ground a shadow radius towards the eye, where vAt.y is negative; the fragment
// shader reads that as shadow only. With a level view and no taller accessory the top is 1.17 +
// 0.25 + 0.05 = 1.47. Arms swing at -0.8 of the legs' angle, so each hand moves against the foot
// on its side; 0.64 is 0.8 squared, as the lift of a small swing grows with its square. The head's
// 1.17 and 0.25 recur in the fragment shader and must stay equal.
const char* const kImpostorVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;      // x -1..1 across; y 0 on the ground before the feet, 1 over the head
layout(location = 1) in vec4 iPlace;       // position, size
layout(location = 2) in vec4 iMotion;      // facing x and z, limb swing, shadow radius
layout(location = 3) in vec4 iBody;
layout(location = 4) in vec4 iHead;
layout(location = 5) in vec4 iAccent;
layout(location = 6) in vec4 iAccentShape; // reach aside, bottom, top, reach ahead
uniform mat4 uViewProjection;
uniform vec3 uRight;                        // across the view, level
uniform vec3 uToward;                       // level, towards the eye
uniform float uGround;
uniform float uRise;                        // tan of the view's pitch, up to 2
const float kHalfWidth = 0.46;              // of the figure's square, in the body's units
out vec2 vAt;                               // body units: across, and up as seen on screen
flat out vec3 vWorld;                       // where it stands
flat out float vShadow;                     // the shadow's radius in body units
flat out vec4 vBody;
flat out vec4 vHead;
flat out vec4 vAccent;
flat out vec4 vHat;                         // the accessory's outline: centre height, radii; and how square on the body is seen
flat out vec4 vFeet;                        // each foot's offset from its hip's straight-down place
flat out vec4 vHands;                       // the same for the hands
void main() {
    // One square, leaning back from the ground just before the feet (the shadow's front) to over
    // the head. On screen a step on the ground towards the eye drops as far as tan(pitch) steps
    // up rise, so the square's coordinates map the figure and its shadow both.
    float size = iPlace.w;
    vShadow = iMotion.w / size;
    float across = max(kHalfWidth, vShadow);
    vec3 facing = vec3(iMotion.x, 0.0, iMotion.y);
    // Seen from above, an accessory's outline reaches down by its front and up by its back; an
    // ellipse a little inside its bounds stands for it.
    vec2 radii = vec2(iAccentShape.x, (iAccentShape.z - iAccentShape.y) * 0.5 + iAccentShape.w * uRise);
    vHat = vec4((iAccentShape.y + iAccentShape.z) * 0.5, radii * iAccent.a * 0.8, abs(dot(facing, uToward)));
    // The square ends over the head, round on screen however far the view looks down, or over
    // the accessory: no higher, as every pixel of it is shaded.
    float top = max(1.17 + 0.25 * sqrt(1.0 + uRise * uRise), vHat.x + vHat.z) + 0.05;
    vec3 world;
    if (aCorner.y < 0.5) {
        vAt = vec2(aCorner.x * across, -vShadow * uRise);
        world = vec3(iPlace.x, uGround, iPlace.z) + (uRight * vAt.x + uToward * vShadow) * size;
    } else {
        vAt = vec2(aCorner.x * across, top);
        world = iPlace.xyz + (uRight * vAt.x + vec3(0.0, vAt.y, 0.0)) * size;
    }
    // A limb swinging forward shows as a step along the facing, on screen: across, and up for
    // the share of it leading away from the eye.
    vec2 ahead = vec2(dot(facing, uRight), -dot(facing, uToward) * uRise);
    float legs = sin(iMotion.z), arms = sin(-0.8 * iMotion.z);
    vec2 lift = vec2(0.0, 1.0 - cos(iMotion.z));
    vFeet = vec4(-ahead * legs + lift, ahead * legs + lift) * 0.46;
    vHands = vec4(-ahead * arms + lift * 0.64, ahead * arms + lift * 0.64) * 0.45;
    vBody = iBody;
    vHead = iHead;
    vAccent = iAccent;
    vWorld = iPlace.xyz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kImpostorFragment = R"(
in vec2 vAt;
flat in vec3 vWorld;
flat in float vShadow;
flat in vec4 vBody;
flat in vec4 vHead;
flat in vec4 vAccent;
flat in vec4 vHat;
flat in vec4 vFeet;
flat in vec4 vHands;
uniform vec3 uRight;
uniform vec3 uToward;
uniform float uShadowStrength;
uniform float uRise;
out vec4 outColor;
// Distance from p to the limb from its joint down to its end moved by offset.
float Limb(vec2 p, vec2 joint, float length, vec2 offset) {
    vec2 end = joint + vec2(0.0, -length) + offset;
    vec2 along = end - joint;
    float t = clamp(dot(p - joint, along) / dot(along, along), 0.0, 1.0);
    return distance(p, joint + along * t);
}
// The shadow over the ground seen at p, or nothing.
vec4 Shadow(vec2 p) {
    vec2 ground = vec2(p.x, p.y / max(uRise, 1e-3));
    float d2 = dot(ground, ground) / max(vShadow * vShadow, 1e-6);
    if (d2 >= 1.0) discard;
    float a = (1.0 - d2) * (1.0 - d2);
    return vec4(0.0, 0.0, 0.0, a * uShadowStrength * (1.0 - FogAt(vWorld)));
}
void main() {
    // The square is upright, so heights shrink on screen as the view looks down: round parts
    // are stretched back to round, and tops the eye looks onto reach up by their depth.
    vec2 p = vAt;
    if (p.y < 0.0) {
        outColor = Shadow(p);
        return;
    }
    float stretch = sqrt(1.0 + uRise * uRise);
    vec3 base;
    vec3 n;  // across, up, towards the eye
    vec2 head = vec2(p.x, (p.y - 1.17) / stretch) / 0.25;
    vec2 hat = vec2(p.x, p.y - vHat.x) / max(vHat.yz, vec2(1e-3));
    // Side on, the body is as deep as it is, and the limbs pairs stand one before the other.
    float torso = (0.23 - (p.y - 0.42) * 0.04) * mix(0.8, 1.0, vHat.w);
    vec2 shoulder = vec2(mix(0.14, 0.29, vHat.w), 0.88), hip = vec2(mix(0.05, 0.11, vHat.w), 0.46);
    float shoulders = 0.94 + 0.17 * uRise * sqrt(max(1.0 - p.x * p.x / (torso * torso), 0.0));
    if (vAccent.a > 0.0 && dot(hat, hat) < 1.0) {
        base = vAccent.rgb;
        n = vec3(hat.x * 0.6, 0.5, 0.7);
    } else if (vHead.a > 0.0 && dot(head, head) < 1.0) {
        base = vHead.rgb;
        n = vec3(head.x, head.y + 0.4, sqrt(max(1.0 - dot(head, head), 0.0)));
    } else if (vBody.a == 0.0) {
        outColor = Shadow(p);
        return;
    } else if (p.y > 0.42 && p.y < shoulders && abs(p.x) < torso) {
        base = vBody.rgb;
        n = p.y > 0.94 ? vec3(0.0, 1.0, 0.2) : vec3(p.x / torso, 0.1, 0.9);
    } else if (Limb(p, shoulder * vec2(-1.0, 1.0), 0.42, vHands.xy) < 0.065 ||
               Limb(p, shoulder, 0.42, vHands.zw) < 0.065) {
        // The hand is the last part of the arm.
        float hand = min(distance(p, vec2(-shoulder.x, 0.46) + vHands.xy), distance(p, vec2(shoulder.x, 0.46) + vHands.zw));
        base = hand < 0.07 ? vHead.rgb : vBody.rgb;
        n = vec3(sign(p.x) * 0.6, 0.2, 0.8);
    } else if (Limb(p, hip * vec2(-1.0, 1.0), 0.42, vFeet.xy) < 0.09 ||
               Limb(p, hip, 0.42, vFeet.zw) < 0.09) {
        float foot = min(distance(p, vec2(-hip.x, 0.04) + vFeet.xy), distance(p, vec2(hip.x, 0.04) + vFeet.zw));
        base = foot < 0.09 ? vec3(0.24, 0.22, 0.25) : vBody.rgb * vec3(0.72, 0.72, 0.76);
        n = vec3(0.0, 0.1, 1.0);
    } else {
        outColor = Shadow(p);
        return;
    }
    vec3 normal = normalize(uRight * n.x + vec3(0.0, n.y, 0.0) + uToward * n.z);
    outColor = vec4(Lit(base, normal, vWorld), 1.0);
}
)";

// Mode 0 lays the square flat in the ground plane; the other modes span it with the view's right
// and up. The minimum applies after scaling, in world units: radius 0.3 at scale 2 with a minimum
// of 1 draws at 1. vCorner stays unscaled, so the fragment shader finds the circle's edge at
// length 1 whatever the size.
const char* const kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;      // -1..1
layout(location = 1) in vec4 iCentreRadius;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform int uMode;                          // 0 shadow, 1 particle, 2 dot
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uRadiusScale;
uniform float uMinRadius;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    float r = max(iCentreRadius.w * uRadiusScale, uMinRadius);
    vec3 world = uMode == 0 ? iCentreRadius.xyz + vec3(aCorner.x * r, 0.0, aCorner.y * r)
                            : iCentreRadius.xyz + (uRight * aCorner.x + uUp * aCorner.y) * r;
    vCorner = aCorner;
    vColor = iColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uMode is marked highp because a fragment shader's ints default to mediump while the vertex
// shader's are highp, and the two declarations must match. Corners beyond the unit circle are
// discarded in every mode. A shadow halfway out has d2 0.25 and so 0.56 of its full strength. Fog
// thins a shadow's alpha but shifts a particle's colour, and dots ignore it. The fog ramp repeats
// FogAt() from kLight, so a change to one belongs in both.
const char* const kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform highp int uMode;
uniform float uShadowStrength;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uFogColor;
out vec4 outColor;
void main() {
    float d2 = dot(vCorner, vCorner);
    if (d2 >= 1.0) discard;
    float fog = clamp((distance(vWorld, uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    if (uMode == 0) {
        float a = (1.0 - d2) * (1.0 - d2);
        outColor = vec4(0.0, 0.0, 0.0, a * uShadowStrength * (1.0 - fog));
    } else if (uMode == 1) {
        float a = vColor.a * smoothstep(1.0, 0.45, sqrt(d2));
        outColor = vec4(mix(vColor.rgb, uFogColor, fog), a);
    } else {
        // A dot with a dark rim, so light colours stand out on the ground too.
        float d = sqrt(d2);
        float edge = fwidth(d);
        vec3 rgb = mix(vColor.rgb, vColor.rgb * 0.35, smoothstep(0.62 - edge, 0.62 + edge, d));
        outColor = vec4(rgb, smoothstep(1.0, 1.0 - edge * 1.5, d));
    }
}
)";

// Pixels map to clip space without a flip, so y 0 is the bottom edge: in an 800 by 600 target,
// (400, 150) becomes (0, -0.5). Depth is constant, so it cannot order overlapping elements. The
// mode is interpolated, so a triangle's corners must all carry the same value.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in vec4 aOutline;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
out float vMode;
out vec4 vOutline;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMode = aMode;
    vOutline = aOutline;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The mode carries two things: 0 means a plain tinted texel, and for glyphs the part above 1 is
// the outline's reach in field units. A mode of 1.2 moves the outline's edge from 0.5 to 0.3. The
// outline counts only where the fill leaves room, so at fill 0.5 with both colours opaque and the
// outline full, each gives half and alpha is 1. Dividing by sum makes the colour independent of
// alpha, as straight alpha blending expects, and the test avoids dividing by zero outside the
// glyph.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vMode;
in vec4 vOutline;
uniform sampler2D uAtlas;
out vec4 outColor;
void main() {
    vec4 texel = texture(uAtlas, vUv);
    if (vMode > 0.5) {
        // Distance field: 0.5 on the glyph's edge; the ramps span about one screen pixel. The
        // outline is the same shape grown by the reach, drawn under the letter.
        float w = max(fwidth(texel.a) * 0.75, 1e-3);
        float fill = smoothstep(0.5 - w, 0.5 + w, texel.a);
        float edge = 0.5 - (vMode - 1.0);
        float grown = smoothstep(edge - w, edge + w, texel.a);
        float a = vColor.a * fill;
        float o = vOutline.a * grown * (1.0 - fill);
        float sum = a + o;
        outColor = vec4(sum > 0.0 ? (vColor.rgb * a + vOutline.rgb * o) / sum : vColor.rgb, sum);
    } else {
        outColor = vColor * texel;
    }
}
)";

}  // namespace eng::shaders
