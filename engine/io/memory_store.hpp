// A store that lives only as long as the process: tests, and the cache of the durable stores.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/io/key_value_store.hpp"

namespace eng {

/// One stored value: an integer or a string.
using StoreValue = std::variant<int, std::string>;

/// Keys and values in a map; `Flush` has nothing to do.
class MemoryStore : public KeyValueStore {
public:
    int GetInt(std::string_view key, int def = 0) const override;
    std::string GetString(std::string_view key, std::string_view def = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}

    /// The value under key, or null when absent. Don't keep the pointer past the next write.
    const StoreValue* Find(std::string_view key) const;
    /// Every key and value, in key order.
    const std::map<std::string, StoreValue, std::less<>>& values() const { return values_; }

private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace eng
