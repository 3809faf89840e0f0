// The browser page around the game: its animation frames, whether it is shown, and what it
// exposes to scripts (window.throng).
#pragma once

#include <functional>
#include <string>

namespace eng::page {

/// Calls frame with the page's clock (milliseconds) on every animation frame from now on; returns
/// at once. The browser sends no frames while the page is hidden.
void RunOnAnimationFrames(std::function<void(double ms)> frame);
/// Calls changed(visible) whenever the page is hidden or shown again.
void OnVisibilityChange(std::function<void(bool visible)> changed);
/// Calls leaving() when the page goes away (closed, reloaded, navigated from); keep it short.
void OnLeave(std::function<void()> leaving);
/// Appends one event record, a JSON object, to the array window.throng.events.
void PublishEvent(const std::string& json);
/// Tells the page the game has drawn its first frame (window.throngReady, when the page has one).
void SignalReady();
/// Tells the page the game cannot run, and why (window.throngFailed, when the page has one).
void SignalFailure(const std::string& why);

}  // namespace eng::page
