// Keeping a bad store file out of the way without losing it.
#pragma once

#include <filesystem>
#include <system_error>

namespace eng {

/// Renames file to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (with "-2", "-3", ... when that is taken)
/// and takes its SQLite companions ("-wal", "-shm", "-journal") along under the same new name.
/// Returns the new path, or an empty path with error set when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace eng
