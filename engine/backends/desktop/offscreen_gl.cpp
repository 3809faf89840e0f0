/*
 * Makes a current OpenGL ES 3.0 context without showing anything: first through EGL's surfaceless
 * platform, then through a hidden window. Whichever way succeeds owns the context, either as the
 * raw EGL handles or as the GlWindow, and the reasons of both attempts are joined into one message
 * when neither does.
 */
#include "engine/backends/desktop/offscreen_gl.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/backends/desktop/gl_window.hpp"

namespace eng {

std::unique_ptr<OffscreenGl> OffscreenGl::Create(std::string* error) {
    std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
    std::string surfaceless, windowed;
    if (gl->CreateSurfaceless(&surfaceless)) return gl;
    auto window = std::make_unique<GlWindow>();
    GlWindow::Options o;
    o.width = o.height = 16;
    o.visible = false;
    o.samples = 0;
    if (window->Open(o, &windowed)) {
        gl->window_ = std::move(window);
        return gl;
    }
    if (error) *error = "no OpenGL ES 3.0 context: EGL surfaceless: " + surfaceless + "; window: " + windowed;
    return nullptr;
}

bool OffscreenGl::CreateSurfaceless(std::string* error) {
    // Asking without a display returns the client extensions, or null where EGL cannot answer
    // that, hence the null check before the search.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        *error = "the EGL library has no surfaceless platform";
        return false;
    }
    auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display =
        getDisplay ? getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr) : EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        *error = "cannot initialise the surfaceless display";
        return false;
    }
    display_ = display;
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : nullptr, EGL_NO_CONTEXT, contextAttributes);
    // Both surfaces are absent, so the context becomes current with nothing to draw into until a
    // framebuffer object is bound.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        *error = "no OpenGL ES 3.0 context on the surfaceless display";
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        // Cleared so that a failed attempt leaves no handle to a terminated display behind when
        // the window is tried next.
        display_ = nullptr;
        return false;
    }
    context_ = context;
    return true;
}

OffscreenGl::~OffscreenGl() {
    // Set only when the surfaceless way succeeded completely; a hidden window releases its own
    // context through window_. The context is made non-current first, because EGL puts off
    // destroying one that is still current.
    if (context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        eglTerminate(display_);
    }
}

}  // namespace eng
