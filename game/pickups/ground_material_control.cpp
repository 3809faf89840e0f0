/*
 * Turns the stored play count into a material index, applies that material and saves the next
 * count.
 */
#include "game/pickups/ground_material_control.hpp"

#include "engine/core/random.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

void GroundMaterialControl::Start() {
    const int count = ReadNonNegative(keys::kPlayCount);
    const int materials = static_cast<int>(_allMaterials.size());
    // With 3 materials, counts 0 to 2 are the index; from 3 on it is drawn.
    const int index = count < materials ? count : eng::Random::Global().Range(0, materials);
    if (index < materials && _allMaterials[static_cast<size_t>(index)] && _renderer)
        _renderer->material = *_allMaterials[static_cast<size_t>(index)];
    WriteInt(keys::kPlayCount, Incremented(count), true);
}

}  // namespace game
