/*
 * Turns the level into one blend factor and mixes each first-level and hardest-level tuning pair
 * by it, rounding counts to whole numbers.
 */
#include "content/arena/difficulty.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {
float Between(float first, float hardest, float t) { return first + (hardest - first) * t; }
}  // namespace

ArenaDifficulty DifficultyAt(int level) {
    using namespace tuning;
    const int steps = kHardestLevel - 1;
    // The casts keep the fraction, and kHardestLevel must be above 1 to give a divisor. Were it
    // 11, level 6 would give 5/10 = 0.5.
    const float t = static_cast<float>(std::clamp(level - 1, 0, steps)) / static_cast<float>(steps);
    ArenaDifficulty d;
    for (int i = 0; i < kAiCrowds; ++i) {
        d.aiUnits[i] =
            static_cast<int>(std::lround(Between(kAiStartUnitsFirst[i], kAiStartUnitsHardest[i], t)));
        d.aiSpeeds[i] = Between(kAiSpeedsFirst[i], kAiSpeedsHardest[i], t);
    }
    d.foodItems = static_cast<int>(std::lround(Between(kFoodItemsFirst, kFoodItemsHardest, t)));
    return d;
}

}  // namespace content
