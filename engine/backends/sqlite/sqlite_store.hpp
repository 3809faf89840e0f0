// The desktop's persistent key-value store: one SQLite file.
//
// Reads come from a cache loaded when the store opens. Writes change the cache and mark their keys;
// Flush writes the marked keys in one committed transaction, so a flush is all or nothing. Writes
// not yet flushed are lost if the process is killed: store writes that matter are followed by a flush.
// The file never crashes the game and is never deleted: one that is not a healthy store is moved
// aside to "<file>.corrupt-<time>" and the game starts with an empty store. A single value the store
// cannot read (another type, a number past 32 bits) costs only its key, which reads as absent.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/backends/sqlite/sqlite_handles.hpp"
#include "engine/io/memory_store.hpp"

namespace eng {

struct OpenedStoreFile;

/// A key-value store kept in a SQLite file. Main loop only.
class SqliteStore : public KeyValueStore {
public:
    /// Opens or creates file, creating its folder. A corrupt file is moved aside and logged; a file
    /// that cannot be written is read if it can be, left alone and logged, and the store keeps this
    /// run's values in memory only.
    explicit SqliteStore(std::filesystem::path file);
    /// Flushes what is pending, then closes the file; logs the keys whose changes could not be saved.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const override { return values_.GetInt(key, def); }
    std::string GetString(std::string_view key, std::string_view def = "") const override {
        return values_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes every pending change in one transaction. On a failure the changes stay pending for the
    /// next flush; a file found corrupt is moved aside and every current value goes to a fresh one.
    void Flush() override;

    /// The store's file.
    const std::filesystem::path& file() const { return file_; }
    /// Writes reach the file; false when it could not be opened and values live in memory only.
    bool persistent() const { return db_ != nullptr; }

private:
    void Attach(OpenedStoreFile opened);
    void Close();
    int WritePending(std::string& problem);
    void Recover(const std::string& problem);
    void Write(bool waitForLock);
    void MarkDirty(std::string_view key);

    static constexpr int kKeysNamed = 8;  // unsaved keys named at exit; the rest are counted

    std::filesystem::path file_;
    MemoryStore values_;
    std::set<std::string, std::less<>> dirty_;  // keys written or deleted since the last flush
    bool clearAll_ = false;                     // DeleteAll since the last flush
    bool flushFailing_ = false;                 // the last flush failed: log a failure streak once
    SqliteDb db_;
    // After db_, so they are finalized before it closes.
    SqliteStatement begin_, commit_, rollback_, upsert_, remove_, clear_;
};

}  // namespace eng
