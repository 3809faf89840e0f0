#include "game/services/kill_manager.hpp"

#include <algorithm>
#include <string>

namespace game {

void KillManager::AddKill(int value, int maxValue) {
    // Below 0 gives 0; only a sum of 0 or more is held at maxValue.
    const int count = _killCount + value;
    _killCount = count < 0 ? 0 : std::min(count, maxValue);
    if (eng::Text* text = _killScore.get()) text->text = "Kills: " + std::to_string(_killCount);
}

}  // namespace game
