// Screenshots drawn offscreen, for the desktop front end.
#pragma once

#include "app/options.hpp"

namespace app {

/// Plays options.seconds (or frames) at the fixed frame time with the bot's input, draws the
/// last frame offscreen at options.width x options.height and writes it to options.screenshot.
int RunScreenshot(const AppOptions& options);

}  // namespace app
