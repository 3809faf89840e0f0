// The publisher manager: the one door through which the game tells the publisher's services (ads,
// analytics, consent, remote settings) that a level started or ended. It is made before the game
// scene starts, survives scene loads, and only passes the calls on as telemetry events
// ("publisher_game_started", "publisher_game_finished") for the app to route to its analytics log.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

class QVManager : public eng::Component {
public:
    /// The registered manager; false until one is created. Only the manager sets it.
    static inline eng::Ref<QVManager> instance;

    /// Event names, as the listeners see them.
    static constexpr const char* kGameStartedEvent = "publisher_game_started";
    static constexpr const char* kGameFinishedEvent = "publisher_game_finished";

    /// A level starts: emits kGameStartedEvent {level}. Returns at once; without a manager the call
    /// goes nowhere.
    static void OnGameStarted(int level);
    /// An arena phase ended: emits kGameFinishedEvent {levelComplete, score}. Returns at once.
    static void OnGameFinished(bool levelComplete, float score);

    /// The first manager registers itself and is kept across scene loads; later copies remove
    /// themselves.
    void Awake() override;
    void OnDestroy() override;

    THRONG_FIELDS()
};

}  // namespace game
