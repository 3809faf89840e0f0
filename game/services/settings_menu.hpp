// The vibration switch of the settings menu: shows the stored state when it starts and stores the
// player's choice, which the haptics service follows at once.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"

namespace game {

class SettingsMenu : public eng::Component {
public:
    /// Shows the stored state and writes it back, as the switch's own value.
    void Start() override;

    /// Stores "Vibration" = off, flushes and stops the pulses; wired to the menu's control.
    void VibraionOff();
    /// Stores "Vibration" = on, flushes and lets the pulses through; wired to the menu's control.
    void VibraionOn();

    // Authored; content sets them when it builds the menu.
    eng::Ref<eng::GameObject> _offIm;  // shown while vibration is off
    eng::Ref<eng::GameObject> _onIm;   // shown while vibration is on

    THRONG_FIELDS(_offIm, _onIm)
};

}  // namespace game
