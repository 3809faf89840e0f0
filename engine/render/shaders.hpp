// GLSL ES 3.00 sources of the renderer's programs (valid WebGL2 shaders as they stand).
#pragma once

namespace eng::shaders {

/// The start of every mesh program's vertex shader: attributes 0-4 per vertex and 5-9 per
/// instance, and Pose() and BaseColor(), a corner posed in the world and its colour.
extern const char* const kMeshInputs;
/// Lit(): sunlight, sky and ground light and fog on a colour; follows either stage's start.
extern const char* const kLight;
/// The start of every fragment shader that takes pieces.
extern const char* const kFragmentStart;
/// Lit, fogged, instanced meshes with limb swing, lit per pixel: after kMeshInputs + kLight and
/// kFragmentStart + kLight.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// The same for untextured bodies, lit at the corners: their faces are flat and small, so the
/// light is the same across one, and the rasteriser carries a colour instead of a normal, a
/// position and a texture coordinate. After kMeshInputs + kLight and kFragmentStart.
extern const char* const kFigureVertex;
extern const char* const kFigureFragment;
/// Far people: per instance, one square facing the view from the ground before the feet to over
/// the head, where the fragment shader paints a small walking figure over its shadow. The
/// fragment shader goes after kFragmentStart + kLight.
extern const char* const kImpostorVertex;
extern const char* const kImpostorFragment;
/// Instanced squares: blob shadows on the ground, camera-facing particles, minimap dots.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// Screen-space UI in pixels: tinted atlas texels or distance-field glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace eng::shaders
