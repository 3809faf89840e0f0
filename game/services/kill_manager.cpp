#include "game/services/kill_manager.hpp"

#include <string>

namespace game {

void KillManager::AddKill(int value, int maxValue) {
    int count = _killCount + value;
    if (count < 0) count = 0;
    else if (count > maxValue) count = maxValue;
    _killCount = count;
    if (eng::Text* text = _killScore.get()) text->text = "Kills: " + std::to_string(_killCount);
}

}  // namespace game
