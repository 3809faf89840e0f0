// The browser's persistent key-value store: every key and value in one JSON item of the page's
// storage, so a flush replaces the whole item in one write and is all or nothing.
//
// Reads come from a cache loaded when the store opens; Flush writes the cache when it changed.
// Storage that is missing or refused leaves the game playing with its values in memory, after one
// logged line; a full storage keeps the changes pending for the next flush. An item that is not a
// store is kept aside under another name; a single value of the wrong kind reads as absent, and is
// gone from storage after the next flush.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/web/text_storage.hpp"
#include "engine/io/memory_store.hpp"

namespace eng {

/// A key-value store in browser storage. Main loop only.
class WebStore : public KeyValueStore {
public:
    /// The item that holds the store.
    static constexpr const char* kItem = "throng.prefs";

    /// Loads the store from storage (the page's localStorage unless given another).
    explicit WebStore(std::unique_ptr<TextStorage> storage = OpenLocalStorage());
    /// Flushes what is pending.
    ~WebStore() override;
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const override { return values_.GetInt(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override {
        return values_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes every value when something changed; on a failure the changes stay pending.
    void Flush() override;

    /// Writes reach storage; false when it was refused and values live in memory only.
    bool persistent() const { return storage_ != nullptr; }

private:
    void Load();
    void KeepAside(const std::string& text, const std::string& problem);

    std::unique_ptr<TextStorage> storage_;  // null once storage was refused
    MemoryStore values_;
    bool dirty_ = false;         // changed since the last flush that reached storage
    bool flushFailing_ = false;  // the last flush failed: log a failure streak once
};

}  // namespace eng
