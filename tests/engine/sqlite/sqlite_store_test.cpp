/*
 * Checks that SqliteStore answers reads from its current values at once, while the file changes
 * only on a flush or when the store closes. Most tests write through one store and read through
 * another on the same path, so the second sees just what reached the file. Others cover a missing
 * folder, an empty file and a path that cannot be opened. The last suite forks a process that dies
 * with writes pending and lets the parent inspect the file.
 */
#include "engine/backends/sqlite/sqlite_store.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>

#include "engine/core/log.hpp"
#include "store_fixture.hpp"

namespace eng {
namespace {

using SqliteStoreTest = StoreFolder;

struct StringCase {
    std::string key, value;
};
// Text that breaks careless SQL or C string handling: quotes, statements, empty strings, digits,
// padding. The last pair needs explicit lengths, because a plain literal would end at the embedded
// nul: 3 + 1 + 6 characters make 10.
const StringCase kAwkwardStrings[] = {
    {"MainName", "Zoë 🦊 名前"},
    {"it's", "\"quoted\" and 'single'"},
    {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
    {"", "empty key"},
    {"empty value", ""},
    {"looks numeric", "12"},
    {" padded ", " 7 "},
    {std::string("nul\0inside", 10), std::string("a\0b", 3)},
};

TEST_F(SqliteStoreTest, FlushedValuesOfEveryShapeComeBackInAnotherOpen) {
    SqliteStore writer(file);
    EXPECT_TRUE(writer.persistent());
    for (const StringCase& c : kAwkwardStrings) writer.SetString(c.key, c.value);
    writer.SetInt("Coins", 25);
    writer.SetInt("min", INT_MIN);
    writer.SetInt("max", INT_MAX);
    writer.SetInt("Vibration", -2);
    writer.Flush();

    SqliteStore reader(file);  // a second open while the first is alive sees only what was flushed
    for (const StringCase& c : kAwkwardStrings) {
        EXPECT_TRUE(reader.HasKey(c.key)) << c.key;
        EXPECT_EQ(reader.GetString(c.key, "absent"), c.value) << c.key;
    }
    EXPECT_EQ(reader.GetInt("looks numeric", -1), -1);  // stayed a string
    EXPECT_EQ(reader.GetInt("Coins"), 25);
    // A number read as a string gives the default and is not converted to "25".
    EXPECT_EQ(reader.GetString("Coins", "not a string"), "not a string");
    EXPECT_EQ(reader.GetInt("min"), INT_MIN);
    EXPECT_EQ(reader.GetInt("max"), INT_MAX);
    EXPECT_EQ(reader.GetInt("Vibration"), -2);
    EXPECT_EQ(reader.GetInt("level", 1), 1);
}

TEST_F(SqliteStoreTest, WritesAreReadableAtOnceButReachTheFileOnlyWithAFlush) {
    SqliteStore writer(file);
    writer.SetInt("PlayCount", 1);
    writer.Flush();
    writer.SetInt("PlayCount", 2);
    writer.SetString("MainName", "You");
    // The unflushed 2 is visible through the writer itself, while the reader below still finds the
    // flushed 1.
    EXPECT_EQ(writer.GetInt("PlayCount"), 2);
    {
        SqliteStore reader(file);
        EXPECT_EQ(reader.GetInt("PlayCount"), 1);
        EXPECT_FALSE(reader.HasKey("MainName"));
    }
    writer.Flush();
    SqliteStore reader(file);
    EXPECT_EQ(reader.GetInt("PlayCount"), 2);
    EXPECT_EQ(reader.GetString("MainName"), "You");
}

TEST_F(SqliteStoreTest, DeletesAreDurableAndLaterWritesInTheSameFlushWin) {
    {
        SqliteStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        store.Flush();
        store.DeleteKey("a");
        // The key changes from a number to text. The new value replaces the old one, so after
        // reopening GetInt finds no number and returns its default.
        store.SetString("b", "now text");
        store.Flush();
    }
    {
        SqliteStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "now text");
        EXPECT_EQ(store.GetInt("b", -1), -1);
        // The flush must keep the order of these calls: if the clearing took effect last, d would
        // be lost, and if the delete of c did, "back" would be lost.
        store.DeleteAll();
        store.SetInt("d", 4);
        store.DeleteKey("c");
        store.SetString("c", "back");
        store.Flush();
    }
    SqliteStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "back");
    EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(SqliteStoreTest, ClosingTheStoreFlushesWhatIsPending) {
    { SqliteStore(file).SetInt("WinCount", 3); }
    // The store above was a temporary destroyed at the end of its statement without a Flush call,
    // so its destructor must have written the value.
    EXPECT_EQ(SqliteStore(file).GetInt("WinCount"), 3);
}

TEST_F(SqliteStoreTest, AMissingFolderIsCreated) {
    const std::filesystem::path nested = dir / "a" / "b" / "prefs.db";
    { SqliteStore(nested).SetInt("level", 2); }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    EXPECT_EQ(SqliteStore(nested).GetInt("level"), 2);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStoreNotACorruptOne) {
    // SQLite treats a file of zero length as a new database, so nothing is moved aside or logged.
    WriteBytes(file, "");
    Log::Silence quiet;
    Log::Capture log;
    { SqliteStore(file).SetInt("Coins", 5); }
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    EXPECT_EQ(SqliteStore(file).GetInt("Coins"), 5);
}

TEST_F(SqliteStoreTest, AFileThatCannotBeOpenedIsLeftAloneAndValuesLiveInMemory) {
    // A directory makes the open itself fail, which differs from unreadable content: the path is
    // left in place, not renamed.
    std::filesystem::create_directory(file);  // a folder where the file should be
    Log::Silence quiet;
    Log::Capture log;
    SqliteStore store(file);
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, Log::Level::Error);
    EXPECT_NE(log.entries()[0].text.find("cannot be opened"), std::string::npos) << log.entries()[0].text;
    store.SetInt("Coins", 7);
    // With no file behind the store the flush must neither drop the value nor log a second error.
    store.Flush();
    EXPECT_EQ(store.GetInt("Coins"), 7);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    EXPECT_EQ(log.entries().size(), 1u);
}

// The child opens the store, flushes some writes, leaves others pending and dies without running
// any destructor; the parent must find exactly the flushed state.
enum class Death { Kill, Exit };
class SqliteStoreDeath : public StoreFolder, public ::testing::WithParamInterface<Death> {};

TEST_P(SqliteStoreDeath, AProcessThatDiesLosesExactlyItsUnflushedWrites) {
    // The child is a copy of the whole test process. It must end inside its branch; returning
    // would let it run the fixture's TearDown and delete the folder the parent still needs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false);
        SqliteStore store(file);
        store.SetInt("Coins", 25);
        store.SetInt("FirstPlay", -2);
        store.SetString("MainName", "Zoë");
        store.Flush();
        store.SetInt("Coins", 40);
        store.SetString("Plot0", "first");
        // The state the parent must find: Coins 40, Plot0 "first", and FirstPlay and MainName from
        // the flush before.
        store.Flush();
        store.SetInt("Coins", 99);    // overwrites a flushed key
        store.SetInt("level", 3);     // a new key
        store.DeleteKey("MainName");  // a delete
        store.SetString("Plot0", "second");
        // SIGKILL cannot be caught, and _exit skips destructors and exit handlers, so in both
        // cases the store has no chance to flush on closing.
        if (GetParam() == Death::Kill) raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died in the planned way; after an early crash the file would say
    // nothing about flushing.
    if (GetParam() == Death::Kill)
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    SqliteStore store(file);
    EXPECT_EQ(store.GetInt("Coins"), 40);
    EXPECT_EQ(store.GetInt("FirstPlay"), -2);
    EXPECT_EQ(store.GetString("MainName"), "Zoë");
    EXPECT_EQ(store.GetString("Plot0"), "first");
    EXPECT_FALSE(store.HasKey("level"));
}

INSTANTIATE_TEST_SUITE_P(KillOrExit, SqliteStoreDeath, ::testing::Values(Death::Kill, Death::Exit),
                         [](const auto& info) { return info.param == Death::Kill ? "Sigkill" : "Exit"; });

}  // namespace
}  // namespace eng
