// An in-memory store that remembers what its last flush made durable, so tests can tell a write
// that was flushed from one that would be lost on a kill. Tests install it with their services.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/memory_store.hpp"
#include "engine/io/services.hpp"

namespace game::test {

class RecordingStore : public eng::MemoryStore {
public:
    void Flush() override {
        ++flushes;
        durable_ = values();
    }
    /// The integer the last flush made durable under key, or none.
    std::optional<int> DurableInt(std::string_view key) const {
        auto it = durable_.find(key);
        if (it == durable_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }

    int flushes = 0;

private:
    std::map<std::string, eng::StoreValue, std::less<>> durable_;
};

}  // namespace game::test
