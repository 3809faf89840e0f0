#include "engine/backends/browser/canvas_window.hpp"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/backends/browser/page_text_input.hpp"
#include "engine/ui/utf8.hpp"

namespace eng {

namespace {
// The canvas's top-left corner in the viewport, in CSS pixels.
EM_JS(void, canvas_origin, (const char* selector, double* x, double* y), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
    HEAPF64[x >> 3] = r.left;
    HEAPF64[y >> 3] = r.top;
});

bool MapKey(const char* code, Key& out) {
    static const std::pair<const char*, Key> kKeys[] = {
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"KeyA", Key::A},
        {"KeyD", Key::D},
        {"KeyE", Key::E},
        {"KeyM", Key::M},
        {"KeyN", Key::N},
        {"KeyP", Key::P},
        {"KeyQ", Key::Q},
        {"KeyR", Key::R},
        {"KeyS", Key::S},
        {"KeyW", Key::W},
    };
    for (auto [name, k] : kKeys)
        if (std::strcmp(name, code) == 0) {
            out = k;
            return true;
        }
    return false;
}
}  // namespace

CanvasWindow::~CanvasWindow() {
    if (context_ <= 0) return;
    const char* c = options_.canvas.c_str();
    emscripten_set_mousedown_callback(c, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    for (auto set :
         {emscripten_set_touchstart_callback_on_thread, emscripten_set_touchmove_callback_on_thread,
          emscripten_set_touchend_callback_on_thread, emscripten_set_touchcancel_callback_on_thread})
        set(c, nullptr, true, nullptr, EM_CALLBACK_THREAD_CONTEXT_CALLING_THREAD);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_webgl_destroy_context(context_);
}

bool CanvasWindow::Open(const Options& options, std::string* error) {
    options_ = options;
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = false;
    a.antialias = true;
    a.depth = true;
    a.stencil = false;
    const char* c = options_.canvas.c_str();
    context_ = emscripten_webgl_create_context(c, &a);
    if (context_ <= 0) {
        if (error) *error = "this browser offers no WebGL2 on " + options_.canvas;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FitBackbuffer();
    // Presses start on the canvas; moves and releases are followed over the whole page so a
    // drag that leaves the canvas still ends.
    emscripten_set_mousedown_callback(c, this, true, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnMouse);
    emscripten_set_touchstart_callback(c, this, true, OnTouch);
    emscripten_set_touchmove_callback(c, this, true, OnTouch);
    emscripten_set_touchend_callback(c, this, true, OnTouch);
    emscripten_set_touchcancel_callback(c, this, true, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, OnKey);
    return true;
}

void CanvasWindow::FitBackbuffer() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    cssW = std::max(cssW, 1.0);
    cssH = std::max(cssH, 1.0);
    double ratio = std::min(emscripten_get_device_pixel_ratio(), options_.maxPixelRatio);
    ratio = std::min(ratio, std::sqrt(options_.maxPixels / (cssW * cssH)));
    const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    ratio_ = w / cssW;
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    emscripten_set_canvas_element_size(options_.canvas.c_str(), w, h);
}

Vec2 CanvasWindow::PagePointToPixels(double clientX, double clientY) const {
    double left = 0, top = 0;
    canvas_origin(options_.canvas.c_str(), &left, &top);
    return {static_cast<float>((clientX - left) * ratio_),
            static_cast<float>(height_ - (clientY - top) * ratio_)};
}

// Every change is queued as it comes, so a tap shorter than a frame still reaches the game as a
// press and a release.
int CanvasWindow::OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* self = static_cast<CanvasWindow*>(user);
    if (self->finger_ >= 0) return false;  // a touch is the pointer
    const Vec2 at = self->PagePointToPixels(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0) return false;
            self->mouseHeld_ = true;
            Input::QueuePointer(true, at);
            return true;  // no text selection or focus change under the game
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !self->mouseHeld_) return false;
            self->mouseHeld_ = false;
            Input::QueuePointer(false, at);
            return false;
        default:
            Input::QueuePointer(self->mouseHeld_, at);
            return false;
    }
}

int CanvasWindow::OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<CanvasWindow*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const Vec2 at = self->PagePointToPixels(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self->finger_ < 0) {
            self->finger_ = static_cast<int>(t.identifier);
            self->mouseHeld_ = false;
            Input::QueuePointer(true, at);
        } else if (t.identifier == self->finger_) {
            const bool ends = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
            Input::QueuePointer(!ends, at);
            if (ends) self->finger_ = -1;
        }
    }
    // The page must not scroll, zoom or make a mouse click of it; a cancel cannot be prevented.
    return type != EMSCRIPTEN_EVENT_TOUCHCANCEL;
}

int CanvasWindow::OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    auto* self = static_cast<CanvasWindow*>(user);
    // Text typed into the page's own text box goes to its field through that box.
    if (PageTextInput::anyFocused()) return false;
    if (e->ctrlKey || e->metaKey || e->altKey) return false;
    Key k;
    const bool mapped = MapKey(e->code, k);
    // Held keys repeat only for editing, so a held letter never fires a shortcut twice.
    if (mapped && (!e->repeat || k == Key::Backspace)) self->keys_.push_back(k);
    // A printable key names its one character; named keys ("Enter", "Shift") are longer words.
    const std::string key = e->key;
    size_t end = 0;
    if (!key.empty()) Utf8::Next(key, end);
    const bool printable = !key.empty() && end == key.size() && static_cast<unsigned char>(key[0]) >= 0x20;
    if (printable) self->typed_ += key;
    // Space would scroll the page and Backspace go back.
    return mapped || printable;
}

void CanvasWindow::PollInput() {
    Input::SetScreenSize(framebufferSize());
    Input::BeginFrame();
    for (Key k : keys_) Input::PressKey(k);
    if (!typed_.empty()) Input::Type(typed_);
    keys_.clear();
    typed_.clear();
}

void CanvasWindow::BindBackbuffer() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace eng
