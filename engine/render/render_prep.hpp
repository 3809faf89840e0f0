// All of render preparation: the scene's views, meshes, shadows and particles, then its UI.
// The headless runner calls this alone; the renderer calls it and then submits to GL.
#pragma once

#include "engine/render/library.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/scene_prep.hpp"
#include "engine/render/ui_atlas.hpp"
#include "engine/render/ui_prep.hpp"

namespace eng {

class RenderPrep {
public:
    RenderPrep(const MeshLibrary& meshes, const UiAtlas& atlas) : scene_(meshes), ui_(atlas) {}

    /// Clears frame and fills it with what scene shows on a target of targetSize pixels.
    void Prepare(Scene& scene, Vec2 targetSize, RenderFrame& frame);

private:
    ScenePrep scene_;
    UiPrep ui_;
};

}  // namespace eng
