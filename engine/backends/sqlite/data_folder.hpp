// Where the desktop game keeps its files.
#pragma once

#include <filesystem>

namespace eng {

/// The game's per-user data folder: "$XDG_DATA_HOME/throng/", or "~/.local/share/throng/" when that
/// variable is unset, empty or relative. Not created here.
std::filesystem::path DataFolder();

}  // namespace eng
