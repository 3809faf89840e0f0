// The arena's food templates for the spawner: the common kind first, then the special kinds, among
// them pizza and groups of parts that are eaten one by one.
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"

namespace content {

/// Half the side of the square the food lands on: inside the walls, where the units can reach.
inline constexpr float kFoodBorder = 88;

/// Builds the food templates (kept out of play) in the spawner's order: index 0 is the common kind.
std::vector<eng::GameObject*> BuildFoodTemplates(eng::Scene& scene);

}  // namespace content
