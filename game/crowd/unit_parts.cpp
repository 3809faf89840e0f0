/*
 * Puts a unit together from ready-made pieces and ties a crowd to its roster, purely by adding
 * components and filling in references.
 */
#include "game/crowd/unit_parts.hpp"

#include "game/crowd/crowd_markers.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/crowd/player_parts.hpp"

namespace game {

PlayerModifier* AddUnitComponents(eng::GameObject* unit, const UnitParts& parts) {
    // Comes first because the mover and the modifier both keep a reference to it.
    auto* bodies = unit->AddComponent<PlayerParts>();
    bodies->_actionPart = parts.action;
    bodies->_multiplyPart = parts.multiply;

    auto* mover = unit->AddComponent<PLayerMovement>();
    mover->_rigidbody = parts.body;
    mover->_collider = parts.collider;
    mover->_playerParts = bodies;

    auto* modifier = unit->AddComponent<PlayerModifier>();
    modifier->_skinColor = parts.skinColor;
    modifier->_playerParts = bodies;
    modifier->_firstPoint = parts.firstPoint;
    modifier->_secondPoint = parts.secondPoint;

    unit->AddComponent<CrowdName>();
    unit->AddComponent<KillData>();
    return modifier;
}

void WireCrowd(CrowdControl& crowd, PlayerParent& roster, eng::Transform* points,
               eng::GameObject* unitTemplate, bool player) {
    // Must precede AddAllChildsToList, which fills the pool at once for a roster without this tag.
    if (player) {
        crowd.gameObject()->tag = "MainCrowd";
        roster.gameObject()->tag = "MainUnits";
    }
    // One direction only: AddAllChildsToList sets the roster's _crowdControl, and takes the base
    // scale only if that was still empty.
    crowd._playerParent = &roster;
    crowd.mainChild = points;
    crowd._unitTest = unitTemplate;
}

}  // namespace game
