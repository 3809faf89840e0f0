// The command line: good options land in the fields, bad ones are refused with a message that
// names the option.
#include "app/options.hpp"

#include <gtest/gtest.h>

using app::AppOptions;
using app::ParseOptions;

TEST(Options, ParsesWhatTheRunnerAndTheScreenshotModeUse) {
    AppOptions o;
    auto error = ParseOptions({"--headless",   "--seed",   "7",        "--games", "3",        "--store",
                               "s.db",         "--report", "r.jsonl",  "--bot",   "seek",     "--buy",
                               "--reward",     "decline",  "--stress", "6x700",   "--size",   "960x540",
                               "--frame-time", "0.02",     "--level",  "12",      "--verbose"},
                              o);
    // ParseOptions returns an empty result on success and the message otherwise, so a set value
    // means refusal.
    ASSERT_FALSE(error) << *error;
    EXPECT_TRUE(o.headless && o.buy && o.verbose);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.games, 3);
    EXPECT_EQ(o.store, "s.db");
    EXPECT_EQ(o.reward, "decline");
    // One argument fills two fields: "6x700" splits at the x into 6 crowds and 700 units.
    EXPECT_EQ(o.stressCrowds, 6);
    EXPECT_EQ(o.stressUnits, 700);
    EXPECT_EQ(o.width, 960);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.level, 12);
    // Parsing again into the same object replaces the bot "seek" set above.
    ASSERT_FALSE(ParseOptions({"--bot", "charge"}, o));
    EXPECT_EQ(o.bot, "charge");
}

TEST(Options, TheLastLengthGivenWins) {
    AppOptions o;
    ASSERT_FALSE(ParseOptions({"--games", "2", "--seconds", "30"}, o));
    // A run has one length: --seconds, coming last, puts games back to 0 although 2 was given just
    // before it.
    EXPECT_EQ(o.games, 0);
    EXPECT_DOUBLE_EQ(o.seconds, 30);
    ASSERT_FALSE(ParseOptions({"--seconds", "30", "--frames", "10"}, o));
    EXPECT_EQ(o.frames, 10);
    // An unset length in seconds is negative, not 0 as for games, so check the sign here.
    EXPECT_LT(o.seconds, 0);
}

TEST(Options, BadInputIsRefusedWithTheOptionNamed) {
    // A frame time of 1e-9 would make a run of seconds endless.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},         {"--seconds", "-1"},     {"--seconds", "nan"},     {"--seconds", " 5"},
        {"--frames", "0"},     {"--seed", "x"},         {"--games", "2.5"},       {"--bot", "magic"},
        {"--stress", "6x"},    {"--stress", "0x700"},   {"--stress", "6x5000"},   {"--size", "10x10"},
        {"--reward", "maybe"}, {"--store", ""},         {"--frame-time", "2"},    {"--what"},
        {"--level", "0"},      {"--level", "x"},        {"--frame-time", "1e-9"}, {"--frame-time", "0.5"},
        {"--game-limit", "0"}, {"--game-limit", "inf"},
    };
    // Each case starts from fresh options, so no earlier case can affect it. The cases cover a
    // missing value, a wrong type, a leading space, values outside the range on either side, and
    // an unknown option.
    for (const auto& args : bad) {
        AppOptions o;
        auto error = ParseOptions(args, o);
        // This must stay an ASSERT, because the next line dereferences the error.
        ASSERT_TRUE(error) << args[0];
        EXPECT_NE(error->find(args[0]), std::string::npos) << *error;
    }
}
