// The vibration switch of the start panel: a round control with a phone that shakes while vibration is
// on and is struck through while it is off. A tap stores the other choice and shows it.
#pragma once

#include "engine/scene/scene.hpp"
#include "game/services/settings_menu.hpp"

namespace content {

/// Builds the switch at the left edge of panel, level with the skins entry on the right.
game::SettingsMenu* BuildVibrationSwitch(eng::Scene& scene, eng::Transform* panel);

}  // namespace content
