// How hard the arena is at a stored level: the rivals start bigger and roam faster, and less food
// lies on the ground, from the first level up to the hardest, which later levels keep.
#pragma once

#include <array>

#include "content/tuning.hpp"

namespace content {

struct ArenaDifficulty {
    std::array<int, tuning::kAiCrowds> aiUnits{};     // start units of each rival
    std::array<float, tuning::kAiCrowds> aiSpeeds{};  // roaming speed of each rival
    int foodItems = 0;                                // items in the food layout
};

/// The arena at level (from 1; anything lower plays as 1).
ArenaDifficulty DifficultyAt(int level);

}  // namespace content
