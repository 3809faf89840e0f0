/*
 * Damages a preferences database in different ways and checks what SqliteStore makes of it when it
 * opens or flushes. A file that is unusable as a whole is moved aside with its bytes intact and
 * replaced by a fresh store, while a single unreadable value costs only its own key. Either way
 * exactly one log line is expected. The damage is done through raw bytes or a separate SQLite
 * connection, and the log capture starts before the store under test meets it, so that line is not
 * missed.
 */
#include <sqlite3.h>

#include <functional>
#include <random>
#include <set>

#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/core/log.hpp"
#include "store_fixture.hpp"

namespace eng {
namespace {

// Works through its own connection, as another program would. A failed ASSERT returns from this
// helper only; the calling test carries on.
void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The same seed gives the same bytes on every run, so a failure can be repeated. Each byte is the
// low 8 bits of one generator output.
std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Makes a store file with many keys, then overwrites everything after the first page.
void MakeDamagedStore(const std::filesystem::path& file) {
    {
        // The inner scope closes the store before its file is read back below.
        SqliteStore store(file);
        for (int i = 0; i < 400; ++i) store.SetString("plot" + std::to_string(i), std::string(40, 'x'));
    }
    const std::string bytes = ReadBytes(file);
    // Guards the damage itself: the 400 values of 40 characters alone take 16000 bytes, so there
    // must be plenty beyond the first 4096 to overwrite.
    ASSERT_GT(bytes.size(), 8192u);
    // The first 4096 bytes stay, database header included, so the file still passes for SQLite at
    // first sight and the damage shows only in later pages.
    WriteBytes(file, bytes.substr(0, 4096) + RandomBytes(bytes.size() - 4096, 7));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct CorruptCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// Three sorts of trouble: files that are not databases, sound databases with the wrong tables, and
// real stores damaged afterwards.
const CorruptCase kCorruptFiles[] = {
    {"RandomBytes", [](const auto& f) { WriteBytes(f, RandomBytes(5000, 1)); }},
    {"TextFile", [](const auto& f) { WriteBytes(f, "Coins=25\n"); }},
    {"ForeignDatabase", [](const auto& f) { Sql(f, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
    {"SameTableNameOtherColumns", [](const auto& f) { Sql(f, "CREATE TABLE prefs (k, v)"); }},
    {"StoreWithAnExtraTable",
     [](const auto& f) {
         { SqliteStore(f).SetInt("Coins", 1); }
         Sql(f, "CREATE TABLE extra (x)");
     }},
    {"DamagedPages", MakeDamagedStore},
    {"CutShort",
     [](const auto& f) {
         { SqliteStore(f).SetInt("Coins", 1); }
         // Cuts 100 bytes into the second 4096-byte block, leaving the first one whole.
         WriteBytes(f, ReadBytes(f).substr(0, 4096 + 100));
     }},
};

class CorruptStore : public StoreFolder, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsMovedAsideWithItsBytesLoggedOnceAndReplacedByAnEmptyStore) {
    GetParam().make(file);
    // Taken before the store opens, because opening moves this file away.
    const std::string original = ReadBytes(file);
    Log::Silence quiet;
    Log::Capture log;
    {
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_FALSE(store.HasKey("plot0"));
        store.SetInt("Coins", 25);
        store.Flush();
    }

    const auto aside = FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    ASSERT_EQ(log.entries().size(), 1u);
    const Log::Entry& line = log.entries()[0];
    EXPECT_EQ(line.level, Log::Level::Error);
    EXPECT_NE(line.text.find("unreadable"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find('\n'), std::string::npos) << "one line of the log: " << line.text;
    EXPECT_NE(line.text.find(aside[0].string()), std::string::npos) << line.text;

    // The second opening finds a sound store: the value is there and the log has not grown.
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins"), 25);
    EXPECT_EQ(log.entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptStore, ::testing::ValuesIn(kCorruptFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using CorruptStoreFolder = StoreFolder;

TEST_F(CorruptStoreFolder, EachBadFileGetsItsOwnAsideName) {
    Log::Silence quiet;
    for (int i = 0; i < 3; ++i) {
        // Overwrites the fresh store left by the previous round, which was closed at the end of
        // the loop body.
        WriteBytes(file, "bad " + std::to_string(i));
        SqliteStore store(file);
    }
    const auto aside = FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::set<std::string> contents;
    for (const auto& path : aside) contents.insert(ReadBytes(path));
    // Comparing contents proves that no file moved aside replaced an earlier one, even when they
    // are made in quick succession.
    EXPECT_EQ(contents, (std::set<std::string>{"bad 0", "bad 1", "bad 2"}));
}

// The file goes bad while the store has it open: the next flush finds out, and the values of this
// run (the cache) are written to a fresh file instead of being lost.
TEST_F(CorruptStoreFolder, CorruptionFoundByAFlushKeepsTheCurrentValues) {
    {
        SqliteStore seed(file);
        for (int i = 0; i < 400; ++i) seed.SetString("plot" + std::to_string(i), std::string(40, 'x'));
    }
    Log::Silence quiet;
    Log::Capture log;
    // Stays open while the file is damaged under it, so opening finds nothing wrong.
    SqliteStore store(file);
    ASSERT_EQ(store.GetString("plot399"), std::string(40, 'x'));

    const std::string bytes = ReadBytes(file);
    const std::string damaged = bytes.substr(0, 4096) + RandomBytes(bytes.size() - 4096, 3);
    WriteBytes(file, damaged);
    // Another connection commits, so the store's connection drops its page cache and reads the file.
    Sql(file, "PRAGMA user_version = 5");

    // Gives the flush something to write, which brings it to the damaged pages.
    store.SetInt("Coins", 30);
    store.Flush();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("went bad"), std::string::npos) << log.entries()[0].text;
    EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 1u);

    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Coins"), 30);
    // Only Coins changed in this run, so these values show that the whole cache was written out,
    // not just the pending change.
    EXPECT_EQ(reopened.GetString("plot0"), std::string(40, 'x'));
    EXPECT_EQ(reopened.GetString("plot399"), std::string(40, 'x'));
    EXPECT_EQ(log.entries().size(), 1u);
}

// A value of a type the store does not write, or a number past the 32-bit range, put there by hand
// or by another program: that key alone reads as absent, and the rest of the progress stays.
TEST_F(CorruptStoreFolder, AValueThatCannotBeReadCostsItsKeyAloneWithOneLogLine) {
    // A real, a blob and two integers outside 32 bits. 4294967396 is 2^32 + 100, so plain
    // truncation would quietly give 100; -3000000000 lies below the minimum of -2147483648.
    for (const char* value : {"1.5", "x'00ff'", "4294967396", "-3000000000"}) {
        std::filesystem::remove(file);
        {
            SqliteStore seed(file);
            seed.SetInt("level", 7);
            seed.SetString("MainName", "Zoe");
            seed.SetInt("Coins", 1);
        }
        Sql(file, ("PRAGMA ignore_check_constraints = ON; UPDATE prefs SET value = " + std::string(value) +
                   " WHERE key = 'Coins'")
                      .c_str());
        Log::Silence quiet;
        Log::Capture log;
        SqliteStore store(file);
        EXPECT_TRUE(store.persistent()) << value;
        EXPECT_FALSE(store.HasKey("Coins")) << value;
        EXPECT_EQ(store.GetInt("level"), 7) << value;
        EXPECT_EQ(store.GetString("MainName"), "Zoe") << value;
        // The file stays in place, unlike one that is unreadable as a whole.
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty()) << value;
        ASSERT_EQ(log.entries().size(), 1u) << value;
        EXPECT_NE(log.entries()[0].text.find("\"Coins\""), std::string::npos) << log.entries()[0].text;

        store.SetInt("Coins", 40);  // the next write of the key replaces the bad value
        store.Flush();
        EXPECT_EQ(SqliteStore(file).GetInt("Coins"), 40) << value;
        EXPECT_EQ(log.entries().size(), 1u) << value;
    }
}

}  // namespace
}  // namespace eng
