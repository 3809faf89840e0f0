#include "engine/render/shaders.hpp"

namespace eng::shaders {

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

const char* const kLight = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEye;
uniform vec2 uFog;
uniform vec3 uFogColor;
uniform float uBrightness;
vec3 Lit(vec3 base, vec3 n, vec3 world) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + uLightColor * diffuse) * uBrightness;
    float fog = clamp((distance(world, uEye) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    return mix(lit, uFogColor, fog * fog * (3.0 - 2.0 * fog));
}
)";

const char* const kFragmentStart = R"(#version 300 es
precision highp float;
)";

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

const char* const kFigureVertex = R"(
out vec3 vColor;
void main() {
    vec3 world, normal;
    Pose(world, normal);
    vColor = Lit(BaseColor(), normalize(normal), world);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kFigureFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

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
