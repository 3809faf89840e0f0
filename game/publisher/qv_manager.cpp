/*
 * Emits level start and end as telemetry events while a manager is registered; Awake fills that
 * shared registration and OnDestroy clears it.
 */
#include "game/publisher/qv_manager.hpp"

#include "engine/core/telemetry.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace game {

void QVManager::OnGameStarted(int level) {
    if (!instance) return;
    eng::Telemetry::Emit(kGameStartedEvent, {{"level", level}});
}

void QVManager::OnGameFinished(bool levelComplete, float score) {
    if (!instance) return;
    eng::Telemetry::Emit(kGameFinishedEvent,
                         {{"levelComplete", levelComplete}, {"score", static_cast<double>(score)}});
}

void QVManager::Awake() {
    if (!instance) {
        instance = this;
        scene().DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        scene().Destroy(gameObject());
    }
}

void QVManager::OnDestroy() {
    // A rejected copy is destroyed too, and must not unregister the manager that stays.
    if (instance.get() == this) instance = nullptr;
}

}  // namespace game
