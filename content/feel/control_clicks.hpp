// Every control of a scene clicks when pressed: one pass after the scene is built gives the click
// to each button that has none, so a new control can never be silent.
#pragma once

#include "engine/scene/scene.hpp"

namespace content {

/// Adds the click sound to every button of scene (inactive ones too) that has none.
void GiveEveryControlItsClick(eng::Scene& scene);

}  // namespace content
