// Dresses the player's crowd in the selected skin when the game scene starts, and keeps the default
// skin owned.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/crowd/crowd_control.hpp"

namespace game {

class SkinManager : public eng::Component {
public:
    /// Reads the selected skin, marks the default skin owned and applies the selection.
    void Start() override;

    /// Makes skin index the crowd's unit template and rebuilds its units one frame later; an index
    /// past the templates leaves the crowd in its authored template.
    eng::Task SkinChanger(int index);

    // Authored: the unit templates by skin index, and the player's crowd.
    std::vector<eng::Ref<eng::GameObject>> _allSkins;
    eng::Ref<CrowdControl> _mainCrowd;

    THRONG_FIELDS(_allSkins, _mainCrowd)
};

}  // namespace game
