// The arena grows harder level by level and then holds: no later level is easier in any respect.
#include <gtest/gtest.h>

#include "content/arena/difficulty.hpp"

namespace content {
namespace {

TEST(ArenaDifficulty, EveryLevelIsAtLeastAsHardAsTheOneBeforeUpToTheHardest) {
    for (int level = 2; level <= tuning::kHardestLevel + 2; ++level) {
        SCOPED_TRACE(level);
        const ArenaDifficulty before = DifficultyAt(level - 1), now = DifficultyAt(level);
        for (int i = 0; i < tuning::kAiCrowds; ++i) {
            EXPECT_GE(now.aiUnits[i], before.aiUnits[i]);
            EXPECT_GE(now.aiSpeeds[i], before.aiSpeeds[i]);
        }
        EXPECT_LE(now.foodItems, before.foodItems);
    }
    const ArenaDifficulty first = DifficultyAt(1), hardest = DifficultyAt(tuning::kHardestLevel);
    EXPECT_GT(hardest.aiUnits[0], first.aiUnits[0]);
    EXPECT_GT(hardest.aiSpeeds[0], first.aiSpeeds[0]);
    EXPECT_LT(hardest.foodItems, first.foodItems);
    // A stored level below 1 plays as the first; levels past the hardest play as the hardest.
    EXPECT_EQ(DifficultyAt(0).aiUnits, first.aiUnits);
    EXPECT_EQ(DifficultyAt(-3).foodItems, first.foodItems);
    EXPECT_EQ(DifficultyAt(tuning::kHardestLevel + 50).aiSpeeds, hardest.aiSpeeds);
}

}  // namespace
}  // namespace content
