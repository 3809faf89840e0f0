// The desktop programs around a Session: the game in a window, and screenshots drawn offscreen.
#pragma once

#include "app/options.hpp"

namespace app {

/// Whether a window system is there to open a window on (X11 or Wayland).
bool HasDisplay();
/// Plays in a resizable window (options.width x options.height) with the mouse as the touch
/// pointer and the store in the user's data folder; returns the exit code.
int RunDesktop(const AppOptions& options);
/// Plays options.seconds (or frames) at the fixed frame time with the bot's input, draws the
/// last frame offscreen at options.width x options.height and writes it to options.screenshot.
int RunScreenshot(const AppOptions& options);

}  // namespace app
