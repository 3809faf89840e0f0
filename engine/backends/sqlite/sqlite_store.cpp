/*
 * Serves reads from an in-memory cache and carries changes to SQLite in batches. Setters and
 * deletes touch just the cache and note which keys changed; a flush turns those notes into one
 * transaction, taking each key's current value from the cache. When no usable connection exists,
 * the cache keeps working and the notes pile up until the destructor reports them as lost.
 * Corruption met during a write swaps in a fresh file and refills it from the cache.
 */
#include "engine/backends/sqlite/sqlite_store.hpp"

#include "engine/backends/sqlite/move_aside.hpp"
#include "engine/backends/sqlite/store_file.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {
// Gives a null handle when the SQL cannot be prepared; Attach tests for that after preparing all
// six.
SqliteStatement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return SqliteStatement(raw);
}

// Runs a statement that returns no rows and makes it ready to run again.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    // The reset ends the statement on failure too, so it can be bound and stepped again; the
    // result comes from the step.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The text lives until the statement has run, so SQLite need not copy it.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code error;
    // A bare file name has no folder to create. A failure here is not reported on its own, since
    // opening the file then fails and gives the reason.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
    OpenedStoreFile opened = OpenStoreFile(file_, values_);
    if (opened.state == OpenedStoreFile::State::Corrupt) {
        std::filesystem::path aside = MoveAside(file_, error);
        if (aside.empty()) {
            Log::Error("Store " + file_.string() + " is unreadable (" + opened.problem +
                       ") and could not be moved aside (" + error.message() + "); progress stays in memory");
            values_.DeleteAll();
            return;
        }
        Log::Error("Store " + file_.string() + " is unreadable (" + opened.problem + "); kept it as " +
                   aside.string() + " and started with an empty store");
        // Loading may have cached some rows before the damage was met, and an empty store must not
        // start with them.
        values_.DeleteAll();
        opened = OpenStoreFile(file_, values_);
    }
    Attach(std::move(opened));
}

SqliteStore::~SqliteStore() {
    Write(true);  // the last chance to save: wait for another copy's lock as a first try would
    Close();
    if (dirty_.empty() && !clearAll_) return;
    std::string keys;
    int listed = 0;
    // With ten unsaved keys, the first eight are quoted by name and the text ends in "and 2 more".
    for (const std::string& key : dirty_)
        if (++listed <= kKeysNamed) keys += (listed > 1 ? ", \"" : "\"") + key + "\"";
    if (listed > kKeysNamed) keys += " and " + std::to_string(listed - kKeysNamed) + " more";
    Log::Error("Store " + file_.string() + ": this run's changes could not be saved" +
               (listed > 0 ? " (" + keys + ")" : std::string()) +
               (clearAll_ ? ", nor the reset of every key" : "") + "; they are lost");
}

// Takes over a healthy connection and prepares the statements that WritePending reuses. In every
// other case db_ stays null, which turns Write into a no-op while the setters go on marking keys.
void SqliteStore::Attach(OpenedStoreFile opened) {
    if (opened.state == OpenedStoreFile::State::ReadOnly) {
        Log::Error("Store " + file_.string() + " cannot be written (" + opened.problem +
                   "); its progress was read, and this run's changes stay in memory");
        return;
    }
    if (opened.state != OpenedStoreFile::State::Healthy) {
        Log::Error("Store " + file_.string() + " cannot be opened (" + opened.problem +
                   "); progress stays in memory");
        return;
    }
    db_ = std::move(opened.db);
    sqlite3* db = db_.get();
    begin_ = Prepare(db, "BEGIN IMMEDIATE");
    commit_ = Prepare(db, "COMMIT");
    rollback_ = Prepare(db, "ROLLBACK");
    upsert_ = Prepare(db,
                      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove_ = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    clear_ = Prepare(db, "DELETE FROM prefs");
    if (!begin_ || !commit_ || !rollback_ || !upsert_ || !remove_ || !clear_) {
        Log::Error("Store " + file_.string() + " cannot be used (" + sqlite3_errmsg(db) +
                   "); progress stays in memory");
        Close();
    }
}

void SqliteStore::Close() {
    // Statements go before their connection. Resetting empty handles is harmless, so this may run
    // after a partial Attach or twice.
    for (SqliteStatement* s : {&begin_, &commit_, &rollback_, &upsert_, &remove_, &clear_}) s->reset();
    db_.reset();
}

void SqliteStore::MarkDirty(std::string_view key) {
    // The set compares string_views directly, so a key that is already marked costs no new string.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    values_.SetInt(key, value);
    MarkDirty(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    MarkDirty(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    MarkDirty(key);
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    // Earlier marks are covered by the full clear; only keys changed after this point need their
    // own statement.
    dirty_.clear();
    clearAll_ = true;
}

// Runs the whole batch in one transaction and returns the first failing code with its message. The
// marks are left alone, so the caller clears them on success or retries with them.
int SqliteStore::WritePending(std::string& problem) {
    // BEGIN IMMEDIATE asks for the write lock at once, so a busy file shows up before any row is
    // touched.
    int rc = Run(begin_.get());
    // The clear must precede the upserts: after DeleteAll and SetInt("a", 1), the table is emptied
    // first and then receives "a". The other way round would erase it.
    if (rc == SQLITE_OK && clearAll_) rc = Run(clear_.get());
    for (auto key = dirty_.begin(); rc == SQLITE_OK && key != dirty_.end(); ++key) {
        const StoreValue* value = values_.Find(*key);
        // A marked key missing from the cache was deleted, so its row goes too; deleting a row
        // that does not exist is no error.
        if (!value) {
            BindText(remove_.get(), 1, *key);
            rc = Run(remove_.get());
            continue;
        }
        BindText(upsert_.get(), 1, *key);
        if (const int* i = std::get_if<int>(value))
            sqlite3_bind_int(upsert_.get(), 2, *i);
        else
            BindText(upsert_.get(), 2, std::get<std::string>(*value));
        rc = Run(upsert_.get());
    }
    if (rc == SQLITE_OK) rc = Run(commit_.get());
    if (rc != SQLITE_OK) {
        // Read the message before the rollback, which would replace it. Some errors make SQLite
        // roll back by itself; autocommit is then on again and no ROLLBACK is due.
        problem = sqlite3_errmsg(db_.get());
        if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
    }
    return rc;
}

void SqliteStore::Recover(const std::string& problem) {
    // The connection is dropped before the rename, so nothing here still holds the old file.
    Close();
    std::error_code error;
    std::filesystem::path aside = MoveAside(file_, error);
    if (aside.empty()) {
        Log::Error("Store " + file_.string() + " went bad (" + problem + ") and could not be moved aside (" +
                   error.message() + "); progress stays in memory");
        return;
    }
    Log::Error("Store " + file_.string() + " went bad (" + problem + "); kept it as " + aside.string() +
               " and wrote the current values to a fresh store");
    // The fresh file is loaded into a throwaway store, leaving values_ as the copy to write back.
    MemoryStore empty;
    Attach(OpenStoreFile(file_, empty));
    clearAll_ = false;
    // Marks every cached key, as the new file holds none of them, including those saved by earlier
    // flushes.
    for (const auto& entry : values_.values()) dirty_.insert(entry.first);
}

// While another copy holds the lock, each flush after a failed one tries once without waiting: a
// frame must not stall on every save of a run. The changes stay pending either way.
void SqliteStore::Flush() { Write(!flushFailing_); }

void SqliteStore::Write(bool waitForLock) {
    if (!db_ || (dirty_.empty() && !clearAll_)) return;
    sqlite3_busy_timeout(db_.get(), waitForLock ? kStoreBusyTimeoutMs : 0);
    std::string problem;
    int rc = WritePending(problem);
    if (IsCorruption(rc)) {
        Recover(problem);
        if (!db_) return;
        // One retry only: a second failure, corruption included, is handled below like any other.
        rc = WritePending(problem);
    }
    if (rc == SQLITE_OK) {
        dirty_.clear();
        clearAll_ = false;
        flushFailing_ = false;
        return;
    }
    if (!flushFailing_)
        Log::Warning("Store " + file_.string() + " could not be written (" + problem +
                     "); the changes stay pending for the next flush");
    flushFailing_ = true;
}

}  // namespace eng
