/*
 * Opens a GLFW window and turns its events into calls on Input. The callbacks run while PollInput
 * is inside glfwPollEvents: pointer changes go straight to Input's queue, while keys and text
 * gather in keys_ and typed_ and are handed over once BeginFrame has been called. PollInput, Swap
 * and framebufferSize need a window that Open has made.
 */
#include "engine/backends/desktop/gl_window.hpp"

#include <GLFW/glfw3.h>

#include <utility>

#include "engine/backends/desktop/glfw_library.hpp"
#include "engine/ui/utf8.hpp"

namespace eng {

namespace {
// Returns false and leaves out untouched for a key the game does not use, so callers must test the
// result before reading it. Both Enter keys give Key::Enter.
bool MapKey(int key, Key& out) {
    static const std::pair<int, Key> kKeys[] = {
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_LEFT, Key::Left},
        {GLFW_KEY_RIGHT, Key::Right},
        {GLFW_KEY_UP, Key::Up},
        {GLFW_KEY_DOWN, Key::Down},
        {GLFW_KEY_A, Key::A},
        {GLFW_KEY_D, Key::D},
        {GLFW_KEY_E, Key::E},
        {GLFW_KEY_M, Key::M},
        {GLFW_KEY_N, Key::N},
        {GLFW_KEY_P, Key::P},
        {GLFW_KEY_Q, Key::Q},
        {GLFW_KEY_R, Key::R},
        {GLFW_KEY_S, Key::S},
        {GLFW_KEY_W, Key::W},
    };
    for (auto [glfw, k] : kKeys)
        if (glfw == key) {
            out = k;
            return true;
        }
    return false;
}

/// Tries the context APIs in turn: EGL first (what Mesa offers everywhere), then the native one.
GLFWwindow* Create(const GlWindow::Options& o, int samples) {
    for (int api : {GLFW_EGL_CONTEXT_API, GLFW_NATIVE_CONTEXT_API}) {
        // Hints persist in GLFW between window creations, so each attempt starts from the defaults
        // and sets its own in full.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        glfwWindowHint(GLFW_SAMPLES, samples);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
        if (GLFWwindow* w = glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr)) return w;
    }
    return nullptr;
}
}  // namespace

GlWindow::~GlWindow() {
    if (window_) glfwDestroyWindow(window_);
}

bool GlWindow::Open(const Options& options, std::string* error) {
    if (!UseGlfw(error)) return false;
    window_ = Create(options, options.samples);
    // Multisampling is given up before the window is. With samples at 4 the order is EGL with 4,
    // native with 4, EGL with 0, native with 0.
    if (!window_ && options.samples > 0) window_ = Create(options, 0);
    if (!window_) {
        if (error) *error = "cannot open a window with an OpenGL ES 3.0 context";
        return false;
    }
    glfwMakeContextCurrent(window_);
    // The swap interval applies to the current context, so this has to follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(1);
    // The callbacks are static and find their object through this pointer, so it is set before
    // they are installed, and the GlWindow must stay at the same address while the window lives.
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetCharCallback(window_, OnChar);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursorPos);
    return true;
}

// A window that was never opened counts as closing, so a loop that tests this ends at once.
bool GlWindow::shouldClose() const { return !window_ || glfwWindowShouldClose(window_); }

void GlWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    if (action == GLFW_RELEASE) return;
    Key k;
    // Held keys repeat only for editing, so a held letter never fires a shortcut twice.
    if (MapKey(key, k) && (action == GLFW_PRESS || k == Key::Backspace)) self->keys_.push_back(k);
}

void GlWindow::OnChar(GLFWwindow* w, unsigned int codepoint) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    Utf8::Append(self->typed_, static_cast<char32_t>(codepoint));
}

// Every button change and move is queued as it comes, so a click shorter than a frame still
// reaches the game as a press and a release.
void GlWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    // Stored before queueing so this event carries the new state; OnCursorPos then repeats it for
    // each move of a drag.
    self->held_ = action == GLFW_PRESS;
    double cx = 0, cy = 0;
    glfwGetCursorPos(w, &cx, &cy);
    Input::QueuePointer(self->held_, self->PointerPixels(cx, cy));
}

void GlWindow::OnCursorPos(GLFWwindow* w, double x, double y) {
    auto* self = static_cast<GlWindow*>(glfwGetWindowUserPointer(w));
    Input::QueuePointer(self->held_, self->PointerPixels(x, y));
}

// Cursor positions come in window coordinates from the top-left; the game wants framebuffer
// pixels from the bottom-left.
Vec2 GlWindow::PointerPixels(double x, double y) const {
    // With a 540x960 window and a 1080x1920 framebuffer both scales are 2, so a cursor at (100,
    // 200) becomes (200, 1920 - 400) = (200, 1520).
    Vec2 fb = framebufferSize();
    int ww = 0, wh = 0;
    glfwGetWindowSize(window_, &ww, &wh);
    // A window with no width or height keeps a scale of 1, which avoids dividing by zero.
    float sx = ww > 0 ? fb.x / static_cast<float>(ww) : 1.0f,
          sy = wh > 0 ? fb.y / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, fb.y - static_cast<float>(y) * sy};
}

void GlWindow::PollInput() {
    glfwPollEvents();
    Input::SetScreenSize(framebufferSize());
    Input::BeginFrame();
    for (Key k : keys_) Input::PressKey(k);
    if (!typed_.empty()) Input::Type(typed_);
    // Emptied after the hand-over, or the same keys and text would reach the game again on the
    // next frame.
    keys_.clear();
    typed_.clear();
}

void GlWindow::Swap() { glfwSwapBuffers(window_); }

Vec2 GlWindow::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace eng
