// The pieces of a unit and of a crowd, and the functions that wire them: the game's arena builder
// and the tests' arenas both go through them, so a unit or a crowd is put together in one place.
#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/crowd/player_parent.hpp"

namespace game {

/// A unit template's pieces as a builder made them.
struct UnitParts {
    /// The walking body and the splitting body (inactive until a split).
    eng::Ref<eng::GameObject> action, multiply;
    /// Where the two halves of a split land.
    eng::Ref<eng::Transform> firstPoint, secondPoint;
    /// The unit's trigger sphere and its rigid body.
    eng::Ref<eng::SphereCollider> collider;
    eng::Ref<eng::Rigidbody> body;
    /// The colour the unit's crowd shows.
    eng::Color skinColor;
};

/// Adds a unit's components to unit (its parts, movement, modifier, crowd name and kill data), wired
/// to parts and to each other; the modifier is returned for the skin's own pieces.
PlayerModifier* AddUnitComponents(eng::GameObject* unit, const UnitParts& parts);

/// Wires a crowd's formation node to its roster: points is the node's child the formation hangs
/// from, unitTemplate what new units are copies of. The player's crowd and roster take the tags
/// "MainCrowd" and "MainUnits" the game finds them by.
void WireCrowd(CrowdControl& crowd, PlayerParent& roster, eng::Transform* points,
               eng::GameObject* unitTemplate, bool player);

}  // namespace game
