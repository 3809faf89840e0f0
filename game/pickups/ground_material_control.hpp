// The arena's ground: takes the materials in list order over the first games, then one at random,
// counting the starts of the game scene in the store.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace game {

class GroundMaterialControl : public eng::Component {
public:
    void Start() override;

    // Set in the scene.
    eng::Ref<eng::MeshRenderer> _renderer;
    /// In the order of use; an empty entry leaves the ground as it is.
    std::vector<std::optional<eng::Material>> _allMaterials;

    THRONG_FIELDS(_renderer, _allMaterials)
};

}  // namespace game
