/*
 * Maps each sound effect and channel to its name by switch, with "?" for a value that matches no
 * case.
 */
#include "game/services/sound_types.hpp"

namespace game {

// The returned view points at a string literal, so callers may keep it without copying.
std::string_view SoundTypesName(SoundTypes type) {
    switch (type) {
        case SoundTypes::UIClick:
            return "UIClick";
        case SoundTypes::EatEnemy:
            return "EatEnemy";
        case SoundTypes::EatPizza:
            return "EatPizza";
        case SoundTypes::EatPart:
            return "EatPart";
        case SoundTypes::Jump:
            return "Jump";
        case SoundTypes::Ground:
            return "Ground";
        case SoundTypes::LevelComplete:
            return "LevelComplete";
        case SoundTypes::LevelFail:
            return "LevelFail";
        case SoundTypes::BuildHouse:
            return "BuildHouse";
    }
    return "?";
}

std::string_view VolumeLevelsName(VolumeLevels level) {
    switch (level) {
        case VolumeLevels::Medium:
            return "Medium";
        case VolumeLevels::Silent:
            return "Silent";
    }
    // Only a number cast to the enum, such as 2, gets here.
    return "?";
}

}  // namespace game
