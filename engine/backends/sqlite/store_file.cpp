#include "engine/backends/sqlite/store_file.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/log.hpp"

namespace eng {

namespace {
// "THRN" in the file header marks the file as a store of ours, so a foreign database found at our
// path is moved aside rather than taken for an empty store.
constexpr int kApplicationId = 0x5448524E;
// value has no declared type on purpose: any declared type would give it an affinity, and text that
// looks like a number ("12") would come back as an integer.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
    "value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID";

// Runs sql, hands each row to onRow, and returns the SQLite result code (SQLITE_OK when done).
template <class OnRow>
int Query(sqlite3* db, const std::string& sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const std::string& sql) {
    return Query(db, sql, [](sqlite3_stmt*) {});
}

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

OpenedStoreFile Fail(OpenedStoreFile::State state, std::string problem) {
    OpenedStoreFile out;
    out.state = state;
    out.problem = std::move(problem);
    return out;
}

OpenedStoreFile Fail(sqlite3* db, int rc, const char* step) {
    return Fail(IsCorruption(rc) ? OpenedStoreFile::State::Corrupt : OpenedStoreFile::State::Unavailable,
                std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

// A value the game cannot read costs its own key only: it reads as absent until written again.
void Skip(const std::filesystem::path& file, const std::string& key, const std::string& why) {
    Log::Warning("Store " + file.string() + ": the value of \"" + key + "\" " + why + "; read as absent");
}

// The check's first finding as one line of the log, without the heading SQLite puts on a line of
// its own before it.
std::string OneLine(std::string finding) {
    constexpr std::string_view kHeading = "*** in database main ***\n";
    if (finding.starts_with(kHeading)) finding.erase(0, kHeading.size());
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return finding;
}

using SchemaRow = std::tuple<std::string, std::string, std::string>;  // type, name, sql
}  // namespace

bool IsCorruption(int sqliteResult) {
    const int primary = sqliteResult & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

namespace {
// Checks the file, tells our store from anything else and loads its values. The check is the first
// read of the file: a file that is not SQLite fails it with SQLITE_NOTADB.
OpenedStoreFile CheckAndLoad(sqlite3* db, const std::filesystem::path& file, bool writable,
                             MemoryStore& values) {
    // A value of the wrong type breaks the table's CHECK and would fail the check too, though it
    // costs only its own key: the check looks past it, and the load below skips it.
    std::string check;
    int rc = Exec(db, "PRAGMA ignore_check_constraints = ON");
    if (rc == SQLITE_OK)
        rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (check.empty()) check = Text(s, 0);
        });
    if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA ignore_check_constraints = OFF");
    if (rc != SQLITE_OK) return Fail(db, rc, "check");
    if (check != "ok") return Fail(OpenedStoreFile::State::Corrupt, "check: " + OneLine(check));

    int applicationId = 0;
    std::vector<SchemaRow> schema;
    rc = Query(db, "PRAGMA application_id",
               [&](sqlite3_stmt* s) { applicationId = sqlite3_column_int(s, 0); });
    if (rc == SQLITE_OK)
        rc = Query(db, "SELECT type, name, sql FROM sqlite_schema",
                   [&](sqlite3_stmt* s) { schema.emplace_back(Text(s, 0), Text(s, 1), Text(s, 2)); });
    if (rc != SQLITE_OK) return Fail(db, rc, "schema");
    const bool fresh = schema.empty() && applicationId == 0;
    const bool ours =
        applicationId == kApplicationId && schema == std::vector<SchemaRow>{{"table", "prefs", kCreateTable}};
    if (!fresh && !ours) return Fail(OpenedStoreFile::State::Corrupt, "not a store of this game");

    OpenedStoreFile out;
    out.state = writable ? OpenedStoreFile::State::Healthy : OpenedStoreFile::State::ReadOnly;
    if (writable) {
        // WAL with synchronous=NORMAL: a commit is written to the log before COMMIT returns but not
        // synced, so it survives a kill of the process (the data sits in the OS's cache) though a
        // power cut may lose the last commits. Never a broken file either way, and a flush stays
        // cheap enough to run every frame.
        rc = Exec(db, "PRAGMA journal_mode = WAL");
        if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA synchronous = NORMAL");
        if (rc != SQLITE_OK) return Fail(db, rc, "journal");
        if (fresh) {
            rc = Exec(db, "BEGIN IMMEDIATE");
            if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
            if (rc == SQLITE_OK) rc = Exec(db, "PRAGMA application_id = " + std::to_string(kApplicationId));
            if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
            if (rc != SQLITE_OK) return Fail(db, rc, "create");
        }
    } else if (fresh) {
        return out;  // an empty file we may not write: nothing to read
    }

    rc = Query(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        const std::string key = Text(s, 0);
        const int type = sqlite3_column_type(s, 1);
        if (type == SQLITE_TEXT) {
            values.SetString(key, Text(s, 1));
        } else if (type != SQLITE_INTEGER) {
            Skip(file, key, "is not an integer or a string");
        } else if (const sqlite3_int64 number = sqlite3_column_int64(s, 1);
                   number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            Skip(file, key, "is " + std::to_string(number) + ", beyond the 32-bit range");
        } else {
            values.SetInt(key, static_cast<int>(number));
        }
    });
    if (rc != SQLITE_OK) return Fail(db, rc, "load");
    return out;
}

OpenedStoreFile Open(const std::filesystem::path& file, const std::string& name, int flags, bool writable,
                     MemoryStore& values) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) return Fail(db.get(), rc, "open");
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kStoreBusyTimeoutMs);
    // SQLite opens a write-protected file for reading without a word; it is the read-only case.
    const bool protectedFile = writable && sqlite3_db_readonly(db.get(), "main") == 1;
    OpenedStoreFile opened = CheckAndLoad(db.get(), file, writable && !protectedFile, values);
    if (protectedFile && opened.state == OpenedStoreFile::State::ReadOnly)
        opened.problem = "the file is read-only";
    if (opened.state == OpenedStoreFile::State::Healthy) opened.db = std::move(db);
    return opened;
}

// A file we may read but not write: opened read-only, and when SQLite cannot keep its shared-memory
// file next to it (a read-only folder), as a file nobody changes, which is exact without a log.
OpenedStoreFile ReadOnlyCopy(const std::filesystem::path& file, MemoryStore& values) {
    OpenedStoreFile opened = Open(file, file.string(), SQLITE_OPEN_READONLY, false, values);
    std::error_code error;
    const auto logSize = std::filesystem::file_size(file.string() + "-wal", error);
    if (opened.state == OpenedStoreFile::State::ReadOnly || (!error && logSize > 0)) return opened;
    values.DeleteAll();
    return Open(file, "file:" + file.string() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, false,
                values);
}
}  // namespace

OpenedStoreFile OpenStoreFile(const std::filesystem::path& file, MemoryStore& values) {
    OpenedStoreFile opened =
        Open(file, file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, values);
    if (opened.state != OpenedStoreFile::State::Unavailable) return opened;
    // The player's progress is still there to read when the file cannot be written.
    values.DeleteAll();
    OpenedStoreFile readOnly = ReadOnlyCopy(file, values);
    if (readOnly.state == OpenedStoreFile::State::ReadOnly) {
        readOnly.problem = opened.problem;
        return readOnly;
    }
    values.DeleteAll();
    return opened;
}

}  // namespace eng
