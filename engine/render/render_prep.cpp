#include "engine/render/render_prep.hpp"

namespace eng {

void RenderPrep::Prepare(Scene& scene, Vec2 targetSize, RenderFrame& frame) {
    frame.Clear();
    scene_.Prepare(scene, targetSize, frame);
    // World-space labels belong to the first full view: the main camera's.
    const ViewPass* main = nullptr;
    for (const ViewPass& v : frame.views)
        if (!v.mapStyle) {
            main = &v;
            break;
        }
    ui_.Prepare(scene, targetSize, main, frame.ui);
}

}  // namespace eng
