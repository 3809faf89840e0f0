// Render preparation for the 3D part of a frame: reads the scene's cameras, mesh renderers
// (with their animators' poses) and particle systems into a RenderFrame. Plain CPU work with
// no GL, so a headless run measures it and tests check it. Never changes the scene, except for
// the lookups it keeps on each renderer.
//
// What no view shows is left out: bodies (posed or shadow-casting meshes) and their shadows
// count in full views only, since a minimap draws them as dots, and those dots count in the
// minimaps; the rest of the scenery counts in every view. A person too small for meshes (its
// meshes name their parts) draws as one impostor carrying its shadow.
#pragma once

#include <array>
#include <vector>

#include "engine/core/geometry.hpp"
#include "engine/render/library.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

class Animator;
class Camera;
class MeshRenderer;

class ScenePrep {
public:
    explicit ScenePrep(const MeshLibrary& meshes) : meshes_(meshes) {}

    /// Adds the views, mesh instances, shadows and particles of scene for a target of
    /// targetSize pixels. frame should be cleared first.
    void Prepare(Scene& scene, Vec2 targetSize, RenderFrame& frame);

    /// A camera with less than this share of the screen draws as a minimap.
    static constexpr float kMapShare = 0.5f;
    /// A posed body that no full view shows at this many pixels per unit of its own size (a
    /// person stands about 1.4 units tall) is drawn simply: the meshes that name their part of
    /// a person as one impostor, since each instance drawn costs more than its triangles on a
    /// software rasteriser and a person this small shows no more as meshes; the others as their
    /// low-detail versions.
    static constexpr float kLowDetailPixels = 14.0f;

private:
    void AddView(const Camera& camera, Vec2 targetSize, RenderFrame& frame) const;
    void AddMeshes(Scene& scene, RenderFrame& frame);
    void AddParticles(Scene& scene, RenderFrame& frame) const;
    int MeshId(MeshRenderer& r);
    const Animator* AnimatorOf(MeshRenderer& r);

    /// A sphere around every vertex of a mesh, in its own units.
    struct Bounds {
        Vec3 center{};
        float radius = -1;  // below 0: not measured yet
    };
    const Bounds& BoundsOf(int meshId);
    /// A mesh's look from afar, measured on first use.
    const MeshData::Look& LookOf(int meshId);
    /// The id of the low-detail version of a mesh, or the mesh itself when it has none.
    int LowDetailOf(int meshId);

    /// The views' frustums: full views and minimaps apart.
    struct Frustum {
        std::array<Plane, 6> planes;
        bool map = false;
    };
    /// Whether the sphere is in a full view (map false) or in a minimap (map true); with no
    /// views at all, everything is.
    bool Seen(Vec3 center, float radius, bool map) const;

    /// A full view's depth row (clip w of a world point) and its pixels per world unit at
    /// depth 1, for the size a body appears at.
    struct DetailView {
        float depth[4];
        float pixels = 0;
    };
    /// How large a full view shows a body at position, scale times its own size, in pixels per
    /// unit: the most of any view (infinite with no full view showing it in front of the eye).
    float PixelsPerUnit(Vec3 position, float scale) const;

    /// An animator's pose as a world matrix: its node's transform times the pose, made only
    /// when the body around the node is in a full view.
    struct Posed {
        const Animator* animator = nullptr;
        bool inView = false, inMap = false;
        /// The node's own world placement, without the pose.
        Vec3 position{};
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Affine world;
        float limbSwing = 0;
        bool lowDetail = false;
        /// The impostor its parts fill so far (-1: none yet).
        int impostor = -1;
    };
    /// Where t's origin stands in the world and its scale, read from posed when t is the
    /// posed node or hangs right under it.
    static void PlacementOf(const Transform& t, const Posed* posed, Vec3& position, Vec3& scale);
    /// The pose of animator (null for none); consecutive renderers mostly share one.
    const Posed* PoseOf(const Animator* animator);
    /// Paints r, a part of the far body last posed, into that body's impostor (started on its
    /// first part), with the minimap dot of a part that casts a shadow.
    void AddToImpostor(const MeshRenderer& r, int meshId, const MeshData& mesh, RenderFrame& frame);

    const MeshLibrary& meshes_;
    std::vector<Bounds> bounds_;         // by mesh id
    std::vector<int> lowDetail_;         // by mesh id; kUnresolved until looked up
    std::vector<MeshData::Look> looks_;  // by mesh id; area below 0 until measured
    std::vector<Frustum> frustums_;
    std::vector<DetailView> detailViews_;
    Posed posed_;  // the last animator's
};

}  // namespace eng
