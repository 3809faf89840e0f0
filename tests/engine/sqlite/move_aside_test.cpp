/*
 * Checks that MoveAside renames a store file together with its -wal and -shm companions, and
 * reports a missing file through the error code.
 */
#include "engine/backends/sqlite/move_aside.hpp"

#include "store_fixture.hpp"

namespace eng {
namespace {

using MoveAsideTest = StoreFolder;

TEST_F(MoveAsideTest, TakesTheCompanionFilesAlongUnderTheNewName) {
    WriteBytes(file, "main");
    WriteBytes(file.string() + "-wal", "log");
    WriteBytes(file.string() + "-shm", "index");
    std::error_code error;
    const std::filesystem::path aside = MoveAside(file, error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(aside.parent_path(), dir);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(aside.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << aside;
    EXPECT_EQ(ReadBytes(aside), "main");
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), "log");
    EXPECT_EQ(ReadBytes(aside.string() + "-shm"), "index");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-shm"));
}

// The fixture only builds the path and creates no file, so there is nothing to move.
TEST_F(MoveAsideTest, AFileThatIsNotThereReportsAnError) {
    std::error_code error;
    EXPECT_TRUE(MoveAside(file, error).empty());
    EXPECT_TRUE(error);
}

}  // namespace
}  // namespace eng
