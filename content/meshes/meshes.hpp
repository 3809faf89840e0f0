// The game's procedural meshes, made at start into the renderer's library. Bodies face +z with
// their feet at the origin; sizes are in world units at scale 1.
//
// Arena: "person_body" (torso, swinging arms and legs; casts the unit's shadow), "person_head",
// the head pieces "cap", "horns", "leaf", "crown", "wizard_hat", "bow", "antenna", "top_hat"
// (all sit on a person_head), "person_multiply" (the whole person, for the split), "ground" (the
// arena as a unit square with a tiled look and an apron out to the horizon), "wall" (a unit cube)
// and the food shapes listed by FoodMeshes() (arena_meshes.hpp). City: see city_meshes.hpp. The
// giant and the city's inhabitants are people too: the same meshes at a larger scale.
#pragma once

#include "engine/render/library.hpp"

namespace content {

/// Adds every mesh of the game to library.
void AddMeshes(eng::MeshLibrary& library);

}  // namespace content
