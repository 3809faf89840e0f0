// A pulse of scale on a control while it is shown: rest, grow, shrink, rest again. Enabling the
// control starts a fresh pulse with the initial rest; disabling it stops the pulse.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class ButtonAnimation : public eng::Component {
public:
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

    /// Starts the pulse sequence unless one is running.
    void StartAnimation();
    /// Stops the running pulse sequence, if any.
    void StopAnimation();
    /// Whether a pulse sequence is running.
    bool animating() const { return _animation != 0; }

    // Authored.
    float _firstSpeed = 0.5f;   // seconds to grow to _firstScale
    float _secondSpeed = 0.3f;  // seconds to shrink to _secondScale
    float _waitTime = 0.5f;     // rest before the first pulse and after each pulse
    eng::Vec3 _firstScale{1.3f, 1.3f, 1.3f};
    eng::Vec3 _secondScale{1, 1, 1};

    THRONG_FIELDS(_firstSpeed, _secondSpeed, _waitTime, _firstScale, _secondScale)

private:
    eng::Task Pulse();

    eng::CoroutineId _animation = 0;  // the running pulse sequence; 0 while none runs
};

}  // namespace game
