// The value conventions every reader and writer of the store shares.
#include "game/services/saved_keys.hpp"

#include <gtest/gtest.h>

#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

TEST(SavedKeys, AbsentKeysReadTheirDefaults) {
    // Creating the store makes it the one that the read helpers use, so it has to come first in
    // each test.
    test::RecordingStore store;
    EXPECT_EQ(ReadInt(keys::kCoins), 0);
    EXPECT_EQ(ReadInt(keys::kUnitCount), 0);
    EXPECT_EQ(ReadLevel(), 1);  // the one integer with its own default
    EXPECT_EQ(ReadString(keys::kMainName), "");
    EXPECT_FALSE(IsFlagSet(keys::kFirstPlay));
    // The same stored value, -2, means "set" for a flag and "off" for vibration. An absent key
    // therefore gives false above and true here.
    EXPECT_TRUE(IsVibrationOn());
}

TEST(SavedKeys, StoredLevelWinsOverItsDefault) {
    test::RecordingStore store;
    // The default of 1 replaces only a missing level. A stored 0 is returned as it is.
    store.SetInt(keys::kLevel, 0);
    EXPECT_EQ(ReadLevel(), 0);
    store.SetInt(keys::kLevel, 7);
    EXPECT_EQ(ReadLevel(), 7);
}

// Flags are compared with -2 exactly, so neither 1 nor any other nonzero number counts as set.
TEST(SavedKeys, OnlyMinusTwoMarksAFlag) {
    test::RecordingStore store;
    struct Case {
        int stored;
        bool set;
    };
    for (Case c : {Case{-2, true}, Case{-1, false}, Case{0, false}, Case{1, false}, Case{2, false}}) {
        store.SetInt("Skin1", c.stored);
        EXPECT_EQ(IsFlagSet("Skin1"), c.set) << "stored " << c.stored;
    }
    store.SetString("Skin2", "-2");  // a string is not a flag
    EXPECT_FALSE(IsFlagSet("Skin2"));
}

TEST(SavedKeys, VibrationIsOffOnlyAtMinusTwo) {
    test::RecordingStore store;
    struct Case {
        int stored;
        bool on;
    };
    for (Case c : {Case{-2, false}, Case{-1, true}, Case{0, true}, Case{5, true}}) {
        store.SetInt(keys::kVibration, c.stored);
        EXPECT_EQ(IsVibrationOn(), c.on) << "stored " << c.stored;
    }
}

TEST(SavedKeys, NegativeNumbersReadAsZeroWhereAsked) {
    test::RecordingStore store;
    // A stored -4 comes back as 0, while 4 passes through unchanged. A missing key also gives 0.
    store.SetInt(keys::kPlayCount, -4);
    EXPECT_EQ(ReadNonNegative(keys::kPlayCount), 0);
    store.SetInt(keys::kPlayCount, 4);
    EXPECT_EQ(ReadNonNegative(keys::kPlayCount), 4);
    EXPECT_EQ(ReadNonNegative("never written"), 0);
}

TEST(SavedKeys, FlushedWritesAreDurableOthersWaitForTheNextFlush) {
    test::RecordingStore store;
    SetFlag("Skin3", true);
    // The last argument asks for no flush. The value can be read at once but would be lost if the
    // game were killed now.
    WriteInt(keys::kUnitCount, 1, false);
    EXPECT_EQ(store.DurableInt("Skin3"), -2);
    EXPECT_EQ(store.DurableInt(keys::kUnitCount), std::nullopt);
    EXPECT_EQ(ReadInt(keys::kUnitCount), 1);  // visible at once all the same

    WriteVibration(false);
    EXPECT_EQ(store.DurableInt(keys::kVibration), -2);
    // A flush makes the whole store durable, not just the key being written, so the earlier unit
    // count is saved along with the vibration switch.
    EXPECT_EQ(store.DurableInt(keys::kUnitCount), 1);  // carried by the later flush
    WriteVibration(true);
    // On is written as -1, not by removing the key or storing 0.
    EXPECT_EQ(store.DurableInt(keys::kVibration), -1);
}

TEST(SavedKeys, DerivedKeysFollowTheirObjectNames) {
    EXPECT_EQ(keys::SkinOwnedKey("Skin4"), "Skin4");
    // The progress key is the owned key with "P" added, so renaming a skin object would cut it off
    // from both of its saved values.
    EXPECT_EQ(keys::SkinProgressKey(keys::SkinOwnedKey("Skin4")), "Skin4P");
    EXPECT_EQ(keys::PlotKey("Plot 2"), "Plot 2");
}

}  // namespace
}  // namespace game
