/*
 * Loops a grow-and-shrink tween in one coroutine, whose id in _animation serves both to stop it
 * and to keep a second one from starting.
 */
#include "game/match/button_animation.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace game {

void ButtonAnimation::StartAnimation() {
    if (_animation != 0) return;
    _animation = StartCoroutine(Pulse());
}

void ButtonAnimation::StopAnimation() {
    if (_animation == 0) return;
    StopCoroutine(_animation);
    _animation = 0;
}

eng::Task ButtonAnimation::Pulse() {
    co_await eng::Seconds(_waitTime);
    while (gameObject()->activeInHierarchy()) {
        scene().tweens().Scale(transform(), _firstScale, _firstSpeed);
        co_await eng::Seconds(_firstSpeed);
        scene().tweens().Scale(transform(), _secondScale, _secondSpeed);
        // With the default values a full cycle lasts 0.5 + 0.3 + 0.5 = 1.3 seconds.
        co_await eng::Seconds(_secondSpeed + _waitTime);
    }
    _animation = 0;
}

}  // namespace game
