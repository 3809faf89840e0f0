// Render preparation for the 3D part of a frame: reads the scene's cameras, mesh renderers
// (with their animators' poses) and particle systems into a RenderFrame. Plain CPU work with
// no GL, so a headless run measures it and tests check it. Never changes the scene.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

private:
    void AddView(const Camera& camera, Vec2 targetSize, RenderFrame& frame) const;
    void AddMeshes(Scene& scene, RenderFrame& frame);
    void AddParticles(Scene& scene, RenderFrame& frame) const;
    int MeshId(const std::string& name);

    /// An animator's pose as a world matrix: its node's transform times the pose.
    struct Posed {
        const Animator* animator = nullptr;
        Affine world;
        float limbSwing = 0;
    };
    /// The pose of animator (null for none); consecutive renderers mostly share one.
    const Posed* PoseOf(const Animator* animator);

    const MeshLibrary& meshes_;
    std::vector<std::pair<std::string, int>> knownMeshes_;  // names seen, with their ids (or none)
    Posed posed_;                                           // the last animator's
};

}  // namespace eng
