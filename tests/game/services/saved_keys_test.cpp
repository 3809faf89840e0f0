// The value conventions every reader and writer of the store shares.
#include "game/services/saved_keys.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "engine/core/log.hpp"
#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

TEST(SavedKeys, AbsentKeysReadTheirDefaults) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    EXPECT_EQ(ReadInt(keys::kCoins), 0);
    EXPECT_EQ(ReadInt(keys::kUnitCount), 0);
    EXPECT_EQ(ReadLevel(), 1);  // the one integer with its own default
    EXPECT_EQ(ReadString(keys::kMainName), "");
    EXPECT_FALSE(IsFlagSet(keys::kFirstPlay));
    EXPECT_TRUE(IsVibrationOn());
}

TEST(SavedKeys, StoredLevelWinsOverItsDefault) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    store.SetInt(keys::kLevel, 7);
    EXPECT_EQ(ReadLevel(), 7);
}

// A damaged value is never read as it stands without a word: one warning names its key, and the
// value is repaired, so later reads see the repair and say nothing more.
TEST(SavedKeys, BadStoredNumbersReadAsAbsentOrClampWithOneLineNamingTheKey) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    eng::Log::Silence quiet;
    struct Case {
        std::string_view key;
        eng::StoreValue stored;  // an integer or a string, as the store holds it
        int read;
    };
    const Case cases[] = {
        {keys::kCoins, std::string("500"), 0},  // text is not a number
        {keys::kLevel, std::string("9"), 1},
        {keys::kLevel, 0, 1},  // below the first level
        {keys::kLevel, -1294967296, 1},
        {keys::kSpeedCount, 50000, 100},  // beyond the range the reader asks for
        {keys::kSpeedCount, -3, 1},
        {keys::kPlayCount, -4, 0},  // a count is never negative
    };
    const auto read = [](std::string_view key) {
        if (key == keys::kLevel) return ReadLevel();
        if (key == keys::kSpeedCount) return ReadInRange(key, 1, 100, 1);
        if (key == keys::kPlayCount) return ReadNonNegative(key);
        return ReadInt(key);
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        if (const int* number = std::get_if<int>(&c.stored))
            store.SetInt(c.key, *number);
        else
            store.SetString(c.key, std::get<std::string>(c.stored));
        eng::Log::Capture log;
        EXPECT_EQ(read(c.key), c.read) << c.key;
        EXPECT_EQ(read(c.key), c.read) << c.key;
        ASSERT_EQ(log.entries().size(), 1u) << c.key;
        EXPECT_EQ(log.entries()[0].level, eng::Log::Level::Warning);
        EXPECT_NE(log.entries()[0].text.find("\"" + std::string(c.key) + "\""), std::string::npos)
            << log.entries()[0].text;
    }
    eng::Log::Capture log;
    store.SetInt(keys::kCoins, 0);  // a stored value equal to the default is no text
    EXPECT_EQ(ReadInt(keys::kCoins), 0);
    store.SetInt(keys::kSpeedCount, 100);  // the ends of the range are in it
    EXPECT_EQ(ReadInRange(keys::kSpeedCount, 1, 100, 1), 100);
    EXPECT_TRUE(log.entries().empty());
}

TEST(SavedKeys, OnlyMinusTwoMarksAFlag) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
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
    eng::ServicesScope services{{.store = &store}};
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
    eng::ServicesScope services{{.store = &store}};
    store.SetInt(keys::kPlayCount, -4);
    EXPECT_EQ(ReadNonNegative(keys::kPlayCount), 0);
    store.SetInt(keys::kPlayCount, 4);
    EXPECT_EQ(ReadNonNegative(keys::kPlayCount), 4);
    EXPECT_EQ(ReadNonNegative("never written"), 0);
}

TEST(SavedKeys, FlushedWritesAreDurableOthersWaitForTheNextFlush) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    SetFlag("Skin3", true);
    WriteInt(keys::kUnitCount, 1, false);
    EXPECT_EQ(store.DurableInt("Skin3"), -2);
    EXPECT_EQ(store.DurableInt(keys::kUnitCount), std::nullopt);
    EXPECT_EQ(ReadInt(keys::kUnitCount), 1);  // visible at once all the same

    WriteVibration(false);
    EXPECT_EQ(store.DurableInt(keys::kVibration), -2);
    EXPECT_EQ(store.DurableInt(keys::kUnitCount), 1);  // carried by the later flush
    WriteVibration(true);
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
