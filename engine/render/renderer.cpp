/*
 * Prepare fills the frame on the CPU and Submit draws the one last prepared, or returns 0 while no
 * device is attached.
 */
#include "engine/render/renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/render/baked_font.hpp"

namespace eng {

Renderer::Renderer() : prep_(meshes_, atlas_) {
    std::string error;
    if (atlas_.Build(UiFont(), &error))
        FontMetrics::SetCurrent(&atlas_);
    else
        Log::Error("render: " + error + "; text is not drawn");
}

Renderer::~Renderer() {
    // Withdraws the metrics only if they are still this atlas.
    if (&FontMetrics::current() == &atlas_) FontMetrics::SetCurrent(nullptr);
}

const RenderFrame& Renderer::Prepare(Scene& scene, Vec2 targetSize) {
    // Set before preparation, which reads the ground height from it.
    frame_.lighting = lighting_;
    prep_.Prepare(scene, targetSize, frame_);
    return frame_;
}

bool Renderer::AttachGl(std::string* error) {
    auto device = std::make_unique<GlDevice>();
    if (!device->Init(error)) return false;
    device_ = std::move(device);
    return true;
}

int Renderer::Submit() {
    if (!device_) return 0;
    return device_->Draw(frame_, meshes_, textures_, atlas_);
}

}  // namespace eng
