// The browser page's canvas as the game's window: a WebGL2 context (what the GLES 3.0 renderer
// draws with), a backbuffer that follows the canvas's size on screen, and the page's mouse,
// touch and keyboard fed into eng::Input. The first finger down is the pointer; other fingers
// change nothing, and a cancelled touch lets go.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/io/input.hpp"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenKeyboardEvent;

namespace eng {

class CanvasWindow {
public:
    struct Options {
        /// CSS selector of the canvas.
        std::string canvas = "#canvas";
        /// Backbuffer pixels per CSS pixel at most: 3 keeps text sharp on today's phones.
        double maxPixelRatio = 3;
        /// Backbuffer pixels at most, so a large screen does not cost more than a phone's 3x.
        double maxPixels = 1170.0 * 2532.0;
    };

    CanvasWindow() = default;
    ~CanvasWindow();
    CanvasWindow(const CanvasWindow&) = delete;
    CanvasWindow& operator=(const CanvasWindow&) = delete;

    /// Makes a WebGL2 context on the canvas current and starts listening; false with a message
    /// when the browser offers no WebGL2.
    bool Open(const Options& options, std::string* error = nullptr);
    /// Sizes the backbuffer to the canvas's CSS size times the device pixel ratio (capped).
    void FitBackbuffer();
    /// Begins the input frame: screen size, the pointer's queued changes (backbuffer pixels from
    /// the bottom-left), keys pressed and text typed since the last call.
    void PollInput();
    /// Backbuffer size in pixels.
    Vec2 framebufferSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Backbuffer pixels per CSS pixel.
    double pixelRatio() const { return ratio_; }
    /// Makes the canvas's own framebuffer the one drawn into.
    void BindBackbuffer();

    /// Where a point of the page (CSS pixels from the viewport's top-left) falls on the
    /// backbuffer (pixels from the bottom-left).
    Vec2 PagePointToPixels(double clientX, double clientY) const;

private:
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);

    Options options_;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    double ratio_ = 1;
    bool mouseHeld_ = false;
    int finger_ = -1;  // the touch that is the pointer, or -1
    std::vector<Key> keys_;
    std::string typed_;
};

}  // namespace eng
