/*
 * Links the browser page's events to C++ callbacks and sends events and signals back to the page's
 * script. The browser hooks here carry no state of their own, so each callback sits in a
 * function-local static that its setter fills before it registers the hook. There is one slot per
 * kind: setting a callback again replaces the earlier one.
 */
#include "engine/backends/browser/page.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace eng::page {

namespace {
std::function<void(double)>& frameCallback() {
    static std::function<void(double)> f;
    return f;
}
std::function<void(bool)>& visibilityCallback() {
    static std::function<void(bool)> f;
    return f;
}
std::function<void()>& leaveCallback() {
    static std::function<void()> f;
    return f;
}

int OnAnimationFrame(double ms, void*) {
    frameCallback()(ms);
    return true;  // and the next one
}

int OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    visibilityCallback()(!e->hidden);
    return false;
}

// pagehide comes where unload may not (a phone closing the tab); both are covered.
EM_JS(void, listen_for_leave, (), {
    const leave = function() { _throng_page_leaving(); };
    window.addEventListener('pagehide', leave);
    window.addEventListener('beforeunload', leave);
});

// The list is created on first use, so events gather even if the page has not set one up. The text
// must be valid JSON, or JSON.parse throws.
EM_JS(void, push_event, (const char* json), {
    window.throng = window.throng || {};
    window.throng.events = window.throng.events || [];
    window.throng.events.push(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, signal_ready, (), {
    if (typeof window.throngReady == 'function') window.throngReady();
});

EM_JS(void, signal_failure, (const char* why), {
    if (typeof window.throngFailed == 'function') window.throngFailed(UTF8ToString(why));
});
}  // namespace

// C linkage gives the plain name the script calls, and KEEPALIVE stops the linker dropping it.
// Both leave events can fire for one departure, so the callback must bear running twice.
extern "C" EMSCRIPTEN_KEEPALIVE void throng_page_leaving() {
    if (leaveCallback()) leaveCallback()();
}

void RunOnAnimationFrames(std::function<void(double ms)> frame) {
    // Stored before the loop starts, because OnAnimationFrame calls it without checking for an
    // empty function.
    frameCallback() = std::move(frame);
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

void OnVisibilityChange(std::function<void(bool visible)> changed) {
    visibilityCallback() = std::move(changed);
    emscripten_set_visibilitychange_callback(nullptr, false, OnVisibility);
}

void OnLeave(std::function<void()> leaving) {
    leaveCallback() = std::move(leaving);
    listen_for_leave();
}

void PublishEvent(const std::string& json) { push_event(json.c_str()); }

void SignalReady() { signal_ready(); }

void SignalFailure(const std::string& why) { signal_failure(why.c_str()); }

}  // namespace eng::page
