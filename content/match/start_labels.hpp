// The AI crowds' count labels on the start panel. The crowds stand still there and their steering
// leaves the labels alone, so the labels would stay wherever the scene was built with them. This
// places them as play does: over a crowd in view, at the screen edge towards a crowd out of view (as
// seen from the player's crowd). It follows the camera until the game releases the crowds, then
// switches itself off and leaves the labels to the steering.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace content {

class StartLabels : public eng::Component {
public:
    /// The AI crowds whose labels are placed; each carries its label, units, camera and player crowd.
    std::vector<eng::Ref<game::AICrowdMovement>> crowds;

    void LateUpdate() override;

    THRONG_FIELDS(crowds)
};

}  // namespace content
