// The persistent key-value store the game keeps its progress in, and the current one.
// Every key holds either an integer or a string; a read of the other kind sees the default.
#pragma once

#include <string>
#include <string_view>

namespace eng {

/// String keys to integer or string values. Writes are visible to reads at once; `Flush` makes them
/// durable. Store writes that matter are followed by a flush: unflushed writes may be lost on a kill.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The integer under key, or def when the key is absent or holds a string.
    virtual int GetInt(std::string_view key, int def = 0) const = 0;
    /// The string under key, or def when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;
    /// Stores an integer under key, replacing whatever the key held.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// Stores a string under key, replacing whatever the key held.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// The key holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes the key; absent keys are fine.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Makes every earlier write and delete durable.
    virtual void Flush() = 0;
};

/// The store game code reaches: the installed services' one (engine/io/services.hpp).
class Prefs {
public:
    /// The current store; never null.
    static KeyValueStore& Current();
};

}  // namespace eng
