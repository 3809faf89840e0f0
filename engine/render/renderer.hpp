// The renderer as backends use it: the asset libraries, the UI atlas, render preparation and,
// once a GL context is attached, submission. Preparation alone needs no GL (headless runs).
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl_device.hpp"
#include "engine/render/library.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/render_prep.hpp"
#include "engine/render/ui_atlas.hpp"

namespace eng {

class Renderer {
public:
    /// Lays out the UI atlas from the baked font and makes it the metrics text layout uses.
    Renderer();
    /// Puts the default text metrics back; frees GL objects if attached (context still current).
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    MeshLibrary& meshes() { return meshes_; }
    TextureLibrary& textures() { return textures_; }
    UiAtlas& atlas() { return atlas_; }
    /// Light, fog and shadow settings used by every following frame.
    Lighting& lighting() { return lighting_; }

    /// Prepares the next frame of scene for a target of targetSize pixels (CPU only).
    const RenderFrame& Prepare(Scene& scene, Vec2 targetSize);
    /// Starts drawing with the current GL context; false with a message when it cannot.
    bool AttachGl(std::string* error = nullptr);
    bool glAttached() const { return device_ != nullptr; }
    /// Draws the prepared frame into the bound framebuffer; returns the draw calls made.
    int Submit();
    const RenderFrame& frame() const { return frame_; }

private:
    MeshLibrary meshes_;
    TextureLibrary textures_;
    UiAtlas atlas_;
    Lighting lighting_;
    RenderPrep prep_;
    RenderFrame frame_;
    std::unique_ptr<GlDevice> device_;
};

}  // namespace eng
