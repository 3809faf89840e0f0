// Low-poly people: the unit's body, head and head pieces, and its multiply body (the whole person in one
// piece).
#pragma once

#include "engine/render/library.hpp"

namespace content {

void AddPeople(eng::MeshLibrary& library);

}  // namespace content
