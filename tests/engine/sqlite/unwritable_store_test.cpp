// A store file the game may not write, whether another copy of the game holds its lock or the
// file or its folder is read-only: the progress in it is read, nothing stalls, and what could not
// be saved is said at exit.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/core/log.hpp"
#include "store_fixture.hpp"

namespace eng {
namespace {

using UnwritableStore = StoreFolder;

bool Logged(const Log::Capture& log, Log::Level level, const std::string& part) {
    for (const Log::Entry& e : log.entries())
        if (e.level == level && e.text.find(part) != std::string::npos) return true;
    return false;
}

TEST_F(UnwritableStore, ChangesWaitForAnotherCopysLockAndTheUnsavedOnesAreNamedAtExit) {
    { SqliteStore(file).SetInt("Coins", 25); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Silence quiet;
    Log::Capture log;
    {
        SqliteStore store(file);
        EXPECT_EQ(store.GetInt("Coins"), 25) << "a locked store is still read";
        store.SetInt("Coins", 40);
        store.Flush();
        store.Flush();
        EXPECT_EQ(log.entries().size(), 1u) << "one warning for a streak of failing flushes";

        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        store.Flush();  // the lock is gone: the pending change is written
        EXPECT_EQ(SqliteStore(file).GetInt("Coins"), 40);

        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        store.SetInt("level", 3);
        store.SetString("MainName", "Zoe");
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(Logged(log, Log::Level::Error, "could not be saved (\"MainName\", \"level\")"));
    EXPECT_FALSE(SqliteStore(file).HasKey("level"));
}

// Root writes any file, so the opening runs as an ordinary user in a child process.
enum class Protected { File, FileAndFolder };
class ReadOnlyStore : public StoreFolder, public ::testing::WithParamInterface<Protected> {};

TEST_P(ReadOnlyStore, IsReadAndSaysAtExitThatTheRunsChangesAreLost) {
    {
        SqliteStore seed(file);
        seed.SetInt("Coins", 40);
        seed.SetString("MainName", "Zoe");
    }
    chmod(file.c_str(), 0444);
    chmod(dir.c_str(), GetParam() == Protected::File ? 0777 : 0555);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(2);
        Log::SetEcho(false);
        Log::Capture log;
        bool ok;
        {
            SqliteStore store(file);
            ok = store.GetInt("Coins") == 40 && store.GetString("MainName") == "Zoe" && !store.persistent() &&
                 Logged(log, Log::Level::Error, "cannot be written");
            store.SetInt("Coins", 65);
            store.Flush();
        }
        ok = ok && Logged(log, Log::Level::Error, "could not be saved (\"Coins\")");
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(dir.c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyStore, ::testing::Values(Protected::File, Protected::FileAndFolder),
                         [](const auto& info) {
                             return info.param == Protected::File ? "File" : "FileAndFolder";
                         });

}  // namespace
}  // namespace eng
