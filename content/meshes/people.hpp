// Low-poly people: the unit's body, head and head pieces, and its multiply blob.
#pragma once

#include "engine/render/library.hpp"

namespace content {

void AddPeople(eng::MeshLibrary& library);

}  // namespace content
