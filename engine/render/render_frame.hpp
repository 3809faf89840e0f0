// What render preparation hands to the GPU side: per-view camera data, instance arrays grouped
// into one batch per mesh and material, sprite lists (blob shadows, particles) and the UI's
// triangles. Pure data: it is filled without GL, so headless runs and tests prepare frames too.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/mat4.hpp"
#include "engine/render/affine.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace eng {

/// One drawn copy of a mesh: its world matrix (the top three rows), colour and pose.
struct InstanceData {
    float row0[4], row1[4], row2[4];
    Color color;
    /// x: limb swing angle in radians; y, z, w unused.
    float pose[4] = {0, 0, 0, 0};

    void SetMatrix(const Affine& a);
    /// World position of the mesh origin.
    Vec3 position() const { return {row0[3], row1[3], row2[3]}; }
};

/// A camera-facing square (blob shadow, particle, minimap dot).
struct SpriteInstance {
    Vec3 position{};
    /// Half the side, in world units.
    float radius = 0;
    Color color;
};

/// A posed person too few pixels tall for meshes: one camera-facing figure with its ground
/// shadow, painted from the colours of the parts it stands for.
struct ImpostorInstance {
    /// Where the posed node stands, and its size (mesh units to world units).
    Vec3 position{};
    float size = 1;
    /// The way it faces on the ground (x, z), its limb swing in radians and the radius of its
    /// shadow in world units (0: none).
    float forward[2] = {0, 1};
    float limbSwing = 0;
    float shadowRadius = 0;
    /// Colours of the body, the head and the accessory; alpha 0 for a part it lacks. The
    /// accessory's alpha is the share of its bounds it fills.
    Color body{0, 0, 0, 0}, head{0, 0, 0, 0}, accent{0, 0, 0, 0};
    /// The accessory's bounds in the body's units: how far it reaches to the side, its bottom
    /// and top heights, and how far it reaches forward or back.
    float accentShape[4] = {0, 0, 0, 0};
};

/// Every instance of one mesh with one material: one instanced draw call.
struct DrawBatch {
    int mesh = -1;
    Material material;
    /// Bodies: meshes with a shadow, and what an animator moves. A minimap leaves them out and
    /// draws the crowds as dots instead.
    bool figure = false;
    std::vector<InstanceData> instances;
};

/// Batches keyed by mesh and material value (two renderers with equal materials share a batch).
/// Keeps its arrays across frames so a steady scene allocates nothing.
class BatchSet {
public:
    /// A new instance slot in the batch of mesh and material.
    InstanceData& Add(int mesh, const Material& material, bool figure = false);
    /// Empties every batch, keeping the storage.
    void Clear();
    /// Every batch in the order first used; batches left empty this frame are kept for their
    /// storage (skip them).
    const std::vector<DrawBatch>& batches() const { return batches_; }
    /// Batches with at least one instance.
    int liveCount() const;
    size_t instanceCount() const;

private:
    size_t Find(int mesh, const Material& material);
    void Reindex();

    static constexpr size_t kNoBatch = static_cast<size_t>(-1);
    std::vector<DrawBatch> batches_;
    std::unordered_multimap<size_t, size_t> index_;  // hash of (mesh, material) -> batch
    std::vector<size_t> lastOfMesh_;                 // per mesh id, the batch it last went to
};

/// One camera's view of the scene.
struct ViewPass {
    Mat4 view, projection, viewProjection;
    Vec3 eye{};
    /// Camera axes in world space, for camera-facing sprites.
    Vec3 right{1, 0, 0}, up{0, 1, 0};
    /// Pixel rectangle: x, y of the bottom-left corner, width, height.
    int x = 0, y = 0, width = 0, height = 0;
    Color clearColor;
    /// A small view (minimap): scenery as usual, shadow casters as coloured dots.
    bool mapStyle = false;
};

/// A UI vertex in screen pixels (origin bottom-left).
struct UiVertex {
    float x, y, u, v;
    uint8_t color[4];
    /// 0: the texel tints the colour; 1 + r: the texel's alpha is a glyph's distance field, with
    /// an outline reaching r below the edge's value (0: none).
    float mode;
    uint8_t outline[4];
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

/// Scene lighting and atmosphere.
struct Lighting {
    /// Direction the sunlight travels (towards the ground).
    Vec3 lightDirection = Vec3{-0.35f, -1.0f, 0.45f}.normalized();
    Color lightColor{0.62f, 0.60f, 0.56f};
    /// Ambient light from the sky (faces up) and from the ground (faces down).
    Color skyAmbient{0.46f, 0.48f, 0.54f};
    Color groundAmbient{0.34f, 0.32f, 0.30f};
    /// Distance from the eye where fog begins and where it hides everything.
    float fogStart = 140, fogEnd = 420;
    /// Opacity of blob shadows at their centre.
    float shadowStrength = 0.45f;
    /// Height of the ground blob shadows lie on.
    float groundHeight = 0;
    /// How far above the ground they lie, against z-fighting.
    static constexpr float kShadowLift = 0.03f;
};

struct RenderFrame {
    int width = 0, height = 0;
    std::vector<ViewPass> views;
    BatchSet meshes;
    std::vector<SpriteInstance> shadows;
    /// Far people, drawn with their shadows in full views only.
    std::vector<ImpostorInstance> impostors;
    std::vector<SpriteInstance> particles;
    /// Where the animated bodies stand, in their colours, for minimaps.
    std::vector<SpriteInstance> dots;
    UiMesh ui;
    Lighting lighting;

    /// Empties everything, keeping storage.
    void Clear();
    /// Draw calls the GPU side will issue for this frame.
    int DrawCalls() const;
};

}  // namespace eng
