// An offscreen framebuffer to draw frames into (screenshots, tests): multisampled colour and
// depth, resolved into a plain colour buffer that is read back. GLES 3.0 / WebGL2 calls only.
#pragma once

#include <string>

#include "engine/render/bitmap.hpp"
#include "engine/render/gl.hpp"

namespace eng {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes the buffers (samples is capped at what the context offers; 0 or 1 for none).
    bool Create(int width, int height, int samples, std::string* error = nullptr);
    /// Binds the target for drawing.
    void Bind() const;
    /// Binds the window's own framebuffer for drawing.
    static void BindScreen();
    /// Waits until every command given so far is carried out, as presenting a frame would.
    static void Finish();
    /// Resolves the samples and returns the picture, bottom row first.
    Bitmap Read() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void Release();
    GLuint drawFbo_ = 0, resolveFbo_ = 0, colour_ = 0, depth_ = 0, resolved_ = 0;
    int width_ = 0, height_ = 0;
    bool multisampled_ = false;
};

}  // namespace eng
