#include "engine/backends/sqlite/sqlite_store.hpp"

#include "engine/backends/sqlite/move_aside.hpp"
#include "engine/backends/sqlite/store_file.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {
SqliteStatement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return SqliteStatement(raw);
}

// Runs a statement that returns no rows and makes it ready to run again.
int Run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The text lives until the statement has run, so SQLite need not copy it.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file) : _file(std::move(file)) {
    std::error_code error;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), error);
    OpenedStoreFile opened = OpenStoreFile(_file, _values);
    if (opened.state == OpenedStoreFile::State::Corrupt) {
        std::filesystem::path aside = MoveAside(_file, error);
        if (aside.empty()) {
            Log::Error("Store " + _file.string() + " is unreadable (" + opened.problem +
                       ") and could not be moved aside (" + error.message() + "); progress stays in memory");
            _values.DeleteAll();
            return;
        }
        Log::Error("Store " + _file.string() + " is unreadable (" + opened.problem + "); kept it as " +
                   aside.string() + " and started with an empty store");
        _values.DeleteAll();
        opened = OpenStoreFile(_file, _values);
    }
    Attach(std::move(opened));
}

SqliteStore::~SqliteStore() {
    Flush();
    Close();
}

void SqliteStore::Attach(OpenedStoreFile opened) {
    if (opened.state != OpenedStoreFile::State::Healthy) {
        Log::Error("Store " + _file.string() + " cannot be opened (" + opened.problem +
                   "); progress stays in memory");
        return;
    }
    _db = std::move(opened.db);
    sqlite3* db = _db.get();
    _begin = Prepare(db, "BEGIN IMMEDIATE");
    _commit = Prepare(db, "COMMIT");
    _rollback = Prepare(db, "ROLLBACK");
    _upsert = Prepare(db, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                          "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    _remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    _clear = Prepare(db, "DELETE FROM prefs");
    if (!_begin || !_commit || !_rollback || !_upsert || !_remove || !_clear) {
        Log::Error("Store " + _file.string() + " cannot be used (" + sqlite3_errmsg(db) +
                   "); progress stays in memory");
        Close();
    }
}

void SqliteStore::Close() {
    for (SqliteStatement* s : {&_begin, &_commit, &_rollback, &_upsert, &_remove, &_clear}) s->reset();
    _db.reset();
}

void SqliteStore::MarkDirty(std::string_view key) {
    if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    _values.SetInt(key, value);
    MarkDirty(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    _values.SetString(key, value);
    MarkDirty(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    _values.DeleteKey(key);
    MarkDirty(key);
}

void SqliteStore::DeleteAll() {
    _values.DeleteAll();
    _dirty.clear();
    _clearAll = true;
}

int SqliteStore::WritePending(std::string& problem) {
    int rc = Run(_begin.get());
    if (rc == SQLITE_OK && _clearAll) rc = Run(_clear.get());
    for (auto key = _dirty.begin(); rc == SQLITE_OK && key != _dirty.end(); ++key) {
        const StoreValue* value = _values.Find(*key);
        if (!value) {
            BindText(_remove.get(), 1, *key);
            rc = Run(_remove.get());
            continue;
        }
        BindText(_upsert.get(), 1, *key);
        if (const int* i = std::get_if<int>(value))
            sqlite3_bind_int(_upsert.get(), 2, *i);
        else
            BindText(_upsert.get(), 2, std::get<std::string>(*value));
        rc = Run(_upsert.get());
    }
    if (rc == SQLITE_OK) rc = Run(_commit.get());
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(_db.get());
        if (!sqlite3_get_autocommit(_db.get())) Run(_rollback.get());
    }
    return rc;
}

void SqliteStore::Recover(const std::string& problem) {
    Close();
    std::error_code error;
    std::filesystem::path aside = MoveAside(_file, error);
    if (aside.empty()) {
        Log::Error("Store " + _file.string() + " went bad (" + problem + ") and could not be moved aside (" +
                   error.message() + "); progress stays in memory");
        return;
    }
    Log::Error("Store " + _file.string() + " went bad (" + problem + "); kept it as " + aside.string() +
               " and wrote the current values to a fresh store");
    MemoryStore empty;
    Attach(OpenStoreFile(_file, empty));
    _clearAll = false;
    for (const auto& entry : _values.values()) _dirty.insert(entry.first);
}

void SqliteStore::Flush() {
    if (!_db || (_dirty.empty() && !_clearAll)) return;
    std::string problem;
    int rc = WritePending(problem);
    if (IsCorruption(rc)) {
        Recover(problem);
        if (!_db) return;
        rc = WritePending(problem);
    }
    if (rc == SQLITE_OK) {
        _dirty.clear();
        _clearAll = false;
        _flushFailing = false;
        return;
    }
    if (!_flushFailing)
        Log::Warning("Store " + _file.string() + " could not be written (" + problem +
                     "); the changes stay pending for the next flush");
    _flushFailing = true;
}

}  // namespace eng
