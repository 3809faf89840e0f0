// An OpenGL ES 3.0 context with no window, for screenshots and tests: EGL on Mesa's surfaceless
// platform (no display needed), else a hidden GLFW window when a display (or Xvfb) is there.
// Draw into a RenderTarget; the context has no framebuffer of its own.
#pragma once

#include <memory>
#include <string>

namespace eng {

class GlWindow;

class OffscreenGl {
public:
    /// A current context, or null with the reasons each way failed.
    static std::unique_ptr<OffscreenGl> Create(std::string* error = nullptr);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    /// How the context was made, for logs: "EGL surfaceless" or "hidden window".
    const char* kind() const { return window_ ? "hidden window" : "EGL surfaceless"; }

private:
    OffscreenGl() = default;
    bool CreateSurfaceless(std::string* error);

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    std::unique_ptr<GlWindow> window_;
};

}  // namespace eng
