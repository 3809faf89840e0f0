// The city's meshes: buildings and their plots, the ramp, the finish pad, trees and the ground.
// Everything stands on a 1 x 1 footprint with its origin at the centre of its base, so the
// city's layout sizes each piece with its scale.
#pragma once

#include "engine/render/library.hpp"

namespace content {

/// "house", "tower", "shop" (buildings; their walls take the material colour), "plot" (a pad
/// with a raised rim), "ramp" (rising towards +z), "finish_pad" (a chequered disc), "tree",
/// "fields" (the ground outside the city wall with its trees, in world units) and "city_ground" (grass
/// between a grid of roads, a unit square like "ground").
void AddCityMeshes(eng::MeshLibrary& library);

}  // namespace content
