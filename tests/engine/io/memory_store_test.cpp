/*
 * Exercises the in-memory key-value store through its integer and string accessors, with a new
 * store in each test so that no state carries over.
 */
#include "engine/io/memory_store.hpp"

#include <gtest/gtest.h>

#include "engine/io/key_value_store.hpp"

namespace eng {
namespace {

TEST(MemoryStore, AbsentKeysReadTheirDefaults) {
    MemoryStore store;
    EXPECT_EQ(store.GetInt("level"), 0);
    EXPECT_EQ(store.GetInt("level", 1), 1);
    EXPECT_EQ(store.GetString("MainName"), "");
    EXPECT_EQ(store.GetString("MainName", "You"), "You");
    EXPECT_FALSE(store.HasKey("level"));
}

TEST(MemoryStore, AKeyHoldsOneKindAndTheOtherKindReadsItsDefault) {
    MemoryStore store;
    store.SetInt("k", -2);
    EXPECT_EQ(store.GetInt("k", 7), -2);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    // Writing a string displaces the integer held under the same key. The text "12" is not parsed
    // as a number, so GetInt falls back to the given 7.
    store.SetString("k", "12");
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_EQ(store.GetString("k"), "12");
    EXPECT_TRUE(store.HasKey("k"));
}

TEST(MemoryStore, EmptyStringIsAValueNotAnAbsence) {
    MemoryStore store;
    store.SetString("", "");
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_EQ(store.GetString("", "default"), "");
}

TEST(MemoryStore, DeleteKeyAndDeleteAll) {
    MemoryStore store;
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteKey("a");
    // Deleting a key that was not set must leave the other entries alone, and "b" is still found
    // below.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.values().empty());
}

}  // namespace
}  // namespace eng
