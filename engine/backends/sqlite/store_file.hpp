// Opening a store file and telling a healthy store apart from one that must be moved aside.
#pragma once

#include <filesystem>
#include <string>

#include "engine/backends/sqlite/sqlite_handles.hpp"
#include "engine/io/memory_store.hpp"

namespace eng {

/// What opening a store file found.
struct OpenedStoreFile {
    enum class State {
        Healthy,     ///< db is open and its values were loaded
        ReadOnly,    ///< cannot be written (problem says why), but its values were loaded; db is closed
        Corrupt,     ///< not a SQLite file, failed its check, or holds something other than a store
        Unavailable  ///< could not be opened or read at all (permissions, locks, I/O): left untouched
    };
    State state = State::Unavailable;
    SqliteDb db;          ///< open only when Healthy
    std::string problem;  ///< why it is not Healthy, for the log
};

/// How long a connection waits for another copy of the game to release the write lock.
inline constexpr int kStoreBusyTimeoutMs = 100;

/// Opens or creates the store at file (its folder must exist), checks it, switches it to WAL and
/// loads every key and value into values. A new or empty file becomes an empty store. A file that
/// cannot be opened for writing is read if it can be (ReadOnly). A value that
/// is neither a string nor a 32-bit integer is left out of values and logged with its key.
OpenedStoreFile OpenStoreFile(const std::filesystem::path& file, MemoryStore& values);

/// The result code says the file's contents are bad, rather than that it could not be reached.
bool IsCorruption(int sqliteResult);

}  // namespace eng
