// Owning handles for SQLite connections and statements.
#pragma once

#include <sqlite3.h>

#include <memory>

namespace eng {

/// Closes a connection (deferred by SQLite until its statements are finalized).
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
/// Finalizes a prepared statement.
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

/// An open connection; closed when dropped.
using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
/// A prepared statement; finalized when dropped. Drop statements before their connection.
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace eng
