// The click sound of controls: wired to a control's click handlers in the scene.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

class ClickedUI : public eng::Component {
public:
    /// Plays the click on the sound service's quiet channel; nothing without a registered service.
    void ClickingUI();

    THRONG_FIELDS()
};

}  // namespace game
