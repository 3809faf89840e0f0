// The sound effects the game plays and the two output channels they play on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// A sound effect; the numbers are fixed.
enum class SoundTypes : int32_t {
    UIClick = 0,
    EatEnemy = 1,
    EatPizza = 2,
    EatPart = 3,
    Jump = 4,
    Ground = 5,
    LevelComplete = 6,
    LevelFail = 7,
    BuildHouse = 8,
};

/// An output channel; each is an audible source with its own authored volume.
enum class VolumeLevels : int32_t {
    Medium = 0,
    Silent = 1,
};

/// Every effect, in numeric order.
inline constexpr std::array<SoundTypes, 9> kAllSoundTypes = {
    SoundTypes::UIClick,       SoundTypes::EatEnemy,  SoundTypes::EatPizza,
    SoundTypes::EatPart,       SoundTypes::Jump,      SoundTypes::Ground,
    SoundTypes::LevelComplete, SoundTypes::LevelFail, SoundTypes::BuildHouse,
};

/// The effect's name as written above ("UIClick"); content names its clips this way.
std::string_view SoundTypesName(SoundTypes type);
/// The channel's name ("Medium", "Silent").
std::string_view VolumeLevelsName(VolumeLevels level);

}  // namespace game
