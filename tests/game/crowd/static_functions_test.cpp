// Names read back as indexes: standard decimal parsing, and nothing for text that is no 32-bit number.
#include "game/crowd/static_functions.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using game::StaticFunctions;

namespace {
// Runs one table of texts through both readers: TryToInt must give the number or nothing, and
// ToInt the same number with 0 in place of nothing.
struct Case {
    const char* text;
    std::optional<int> value;
};

// The limits are tested on both sides: 2147483647 is read, 2147483648 is not. The lowest value is
// written as a subtraction because 2147483648 does not fit a 32-bit int literal.
const Case kCases[] = {
    {"0", 0},
    {"17", 17},
    {"1201", 1201},
    {"007", 7},
    {"+5", 5},
    {"-3", -3},
    {"-0", 0},
    {"  42", 42},
    {"42 \t\n", 42},
    {" -8 ", -8},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"1 2", std::nullopt},
    {"12a", std::nullopt},
    {"0x10", std::nullopt},
    {"1.5", std::nullopt},
    {"+-1", std::nullopt},
    {"point", std::nullopt},
};
}  // namespace

TEST(StaticFunctions, ReadsDecimalNamesAndRejectsEverythingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(StaticFunctions::TryToInt(std::string(c.text)), c.value);
        EXPECT_EQ(StaticFunctions::ToInt(std::string(c.text)), c.value.value_or(0));
    }
}

TEST(StaticFunctions, AbsentTextReadsZero) {
    const char* absent = nullptr;
    // A null pointer counts as 0 even for TryToInt, unlike the empty text in the table, which
    // gives nothing.
    EXPECT_EQ(StaticFunctions::TryToInt(absent), 0);
    EXPECT_EQ(StaticFunctions::ToInt(absent), 0);
}
