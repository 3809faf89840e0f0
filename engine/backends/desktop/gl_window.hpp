// The desktop window: a GLFW window with an OpenGL ES 3.0 context, whose mouse (the touch
// pointer), keys and typed text feed eng::Input.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/io/input.hpp"

struct GLFWwindow;

namespace eng {

class GlWindow {
public:
    struct Options {
        std::string title = "Throng";
        /// Window size in screen coordinates.
        int width = 540, height = 960;
        /// A hidden window still has a working context (offscreen drawing under a display).
        bool visible = true;
        /// Multisampling of the window's framebuffer.
        int samples = 4;
    };

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Opens the window and makes its context current; false with a message when it cannot.
    bool Open(const Options& options, std::string* error = nullptr);
    bool isOpen() const { return window_ != nullptr; }
    /// The user asked to close it.
    bool shouldClose() const;
    /// Handles window events and begins the input frame: screen size, the pointer's queued
    /// changes (origin at the bottom-left, in framebuffer pixels), keys pressed and text typed
    /// since the last call.
    void PollInput();
    /// Shows the frame drawn into the default framebuffer.
    void Swap();
    /// Drawable size in pixels.
    Vec2 framebufferSize() const;

private:
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnChar(GLFWwindow* w, unsigned int codepoint);
    static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void OnCursorPos(GLFWwindow* w, double x, double y);
    Vec2 PointerPixels(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    bool held_ = false;  // the left button, as its events left it
    std::vector<Key> keys_;
    std::string typed_;
};

}  // namespace eng
