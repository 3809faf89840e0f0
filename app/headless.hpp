#pragma once

#include "app/options.hpp"
#include "app/platform.hpp"

namespace app {

/// Runs the game with no window at a fixed frame time, input from the bot; returns the exit code.
int RunHeadless(const AppOptions& options, Platform platform);

}  // namespace app
