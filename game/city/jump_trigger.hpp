// The ramp: a trigger volume that sends the giant on its jump to the finish point and then switches off
// its own screen-edge pointer, which has led the player there.
#pragma once

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

namespace game {

class JumpTrigger : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider* other) override;
    /// One light haptic pulse, for authored content.
    void Vibrate();

    THRONG_FIELDS()
};

}  // namespace game
