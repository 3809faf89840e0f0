/*
 * Gathers the mesh sets of people, arena and city into one library through a single call.
 */
#include "content/meshes/meshes.hpp"

#include "content/meshes/arena_meshes.hpp"
#include "content/meshes/city_meshes.hpp"
#include "content/meshes/people.hpp"

namespace content {

void AddMeshes(eng::MeshLibrary& library) {
    AddPeople(library);
    AddArenaMeshes(library);
    AddCityMeshes(library);
}

}  // namespace content
