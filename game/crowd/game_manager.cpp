/*
 * Publishes the scene's registry through a static reference and finds a roster by reading a node's
 * name as a list index.
 */
#include "game/crowd/game_manager.hpp"

#include "engine/scene/game_object.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/crowd/static_functions.hpp"

namespace game {

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
    // Only the current holder clears the reference, so a replacement already registered survives.
    if (instance.get() == this) instance = nullptr;
}

PlayerParent* GameManager::GetPlayerParent(const eng::Transform* me) const {
    if (!me) return nullptr;
    std::optional<int> k = StaticFunctions::TryToInt(me->gameObject()->name);
    if (!k || *k < 0 || static_cast<size_t>(*k) >= playerParentCsList.size()) return nullptr;
    return playerParentCsList[static_cast<size_t>(*k)].get();
}

}  // namespace game
