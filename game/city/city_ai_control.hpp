// The city's inhabitants as a whole: hands each one a distinct material and its link back, and passes
// the cell's re-forming on to the giant.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "game/city/ai_character_control.hpp"
#include "game/city/character_control.hpp"

namespace game {

class CityAIControl : public eng::Component {
public:
    void OnEnable() override;

    /// Activates the giant's object, then re-forms it at pos with score added.
    void SetCharacter(eng::Vec3 pos, int score);
    /// Some inhabitant is still walking the city.
    bool AnyInhabitantLeft() const;
    CharacterControl* characterControl() const { return _characterControl.get(); }

    // ---- authored ----
    /// Materials to hand out, each to one inhabitant; given ones leave the list.
    std::vector<eng::Material> _allSkins;
    std::vector<eng::Ref<AICharacterControl>> _allUnits;
    eng::Ref<eng::GameObject> _mainCharacter;

    THRONG_FIELDS(_allSkins, _allUnits, _mainCharacter)

private:
    eng::Ref<CharacterControl> _characterControl;
    bool _wasEnabled = false;
};

}  // namespace game
