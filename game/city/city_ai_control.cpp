/*
 * Sets up the inhabitants on the first enable and afterwards links the city to the giant. OnEnable
 * caches the giant's CharacterControl, and until then SetCharacter can activate the giant's object
 * but has no control to pass the position and score to.
 */
#include "game/city/city_ai_control.hpp"

#include "engine/core/random.hpp"

namespace game {

void CityAIControl::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    if (eng::GameObject* giant = _mainCharacter.get())
        _characterControl = giant->GetComponent<CharacterControl>();
    for (const auto& ref : _allUnits) {
        AICharacterControl* unit = ref.get();
        if (!unit) continue;
        if (!_allSkins.empty()) {
            // Draws without replacement: the used skin is erased below, so no list entry is handed
            // out twice, and units left over once the list is empty get no new material.
            const int k = eng::Random::Global().Range(0, static_cast<int>(_allSkins.size()));
            unit->ChangeMaterial(&_allSkins[static_cast<size_t>(k)]);
            _allSkins.erase(_allSkins.begin() + k);
        }
        unit->SetParentComponent(this);
    }
}

void CityAIControl::SetCharacter(eng::Vec3 pos, int score) {
    if (eng::GameObject* giant = _mainCharacter.get()) giant->SetActive(true);
    if (CharacterControl* giant = _characterControl.get()) giant->SetCharacter(pos, score);
}

bool CityAIControl::AnyInhabitantLeft() const {
    for (const auto& ref : _allUnits)
        if (AICharacterControl* unit = ref.get(); unit && !unit->gone()) return true;
    return false;
}

}  // namespace game
