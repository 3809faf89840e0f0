/*
 * Hands the city's pieces and the arena's links to the transition by plain assignment, without
 * checking them, so an empty link arrives there as an empty reference.
 */
#include "game/city/control_scenes_parts.hpp"

#include "game/city/control_scenes.hpp"

namespace game {

void WireControlScenes(ControlScenes& control, const ControlScenesLinks& links,
                       const ControlScenesParts& parts) {
    // One push to each list per skin keeps the three parallel, so a single skin index picks body,
    // cell and burst together. Pushing appends, so a control wired twice would hold every skin
    // twice.
    for (const GiantSkin& skin : parts.skins) {
        control._allSkinMaterials.push_back(skin.body);
        control._allCellSkins.push_back(skin.cell);
        control._allParticlesForSkins.push_back(skin.burst);
    }
    control._characterRenderer = parts.body;
    control._headSkinParent = parts.heads;
    control._cityScene = parts.city;
    control._maxCharacterSize = parts.giantSize;
    // The controller is read off the giant at this moment, so the giant's own field must be set
    // before the call.
    if (CharacterControl* giant = parts.giant.get()) {
        control._mainCharacter = giant->gameObject();
        control._characterController = giant->_characterController;
    }
    control._charCamera = parts.camera;

    control._ratingBars = links.ratingBars;
    control._mainScene = links.arenaRoot;
    control.cellParent = links.playerUnits;
    control._eatParent = links.food;
    control._cameraPoint = links.cameraRig;
    control._mainUIParent = links.hud;
}

}  // namespace game
