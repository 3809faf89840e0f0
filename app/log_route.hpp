// Where a run's engine log goes: the game's diagnostic lines stay out of the player's terminal.
#pragma once

#include <string>

#include "app/options.hpp"

namespace app {

/// Warnings and errors always reach stderr, info lines only with --verbose; every line also goes
/// to logFile when one is named (the window's data folder). False when logFile cannot be written.
bool RouteLog(const AppOptions& options, const std::string& logFile = "");

}  // namespace app
