// The city's scenery: "city_ground" (a unit square at y = 0, tinted: streets, plaza, pavements),
// "building" (a unit block standing on y = 0 with window rows and a roof rim, tinted walls),
// "plot" (a unit building plot: a tinted pad in a white frame), "ramp" (a unit wedge rising
// towards +z from 0 to 1, tinted, with white edge stripes) and "finish_pad" (a unit target disc).
// People in the city (giant, inhabitants, cells) use the person meshes of people.hpp.
#pragma once

#include "engine/render/library.hpp"

namespace content {

/// Adds the city's meshes to library.
void AddCityMeshes(eng::MeshLibrary& library);

}  // namespace content
