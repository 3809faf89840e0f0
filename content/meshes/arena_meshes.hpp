// The arena's scenery and food shapes.
#pragma once

#include <string>
#include <vector>

#include "engine/render/library.hpp"

namespace content {

void AddArenaMeshes(eng::MeshLibrary& library);
/// Names of the food meshes, common food first.
const std::vector<std::string>& FoodMeshes();

}  // namespace content
