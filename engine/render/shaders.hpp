// GLSL ES 3.00 sources of the renderer's programs (valid WebGL2 shaders as they stand).
#pragma once

namespace eng::shaders {

/// Lit, fogged, instanced meshes with limb swing. Vertex attributes 0-4 per vertex, 5-9 per instance.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Instanced squares: blob shadows on the ground, camera-facing particles, minimap dots.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// Screen-space UI in pixels: tinted atlas texels or distance-field glyphs.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace eng::shaders
