// The pieces of the giant's cell and the function that wires them: the game's city builder and the
// tests' cities both make a cell template through AddCellMovement.
#pragma once

#include "engine/physics/character_controller.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/city/cell_movement.hpp"

namespace game {

/// A cell template's pieces as a builder made them.
struct CellParts {
    /// The walking body (with its animator), the node of the cell's label, its capsule controller.
    eng::Ref<eng::GameObject> action;
    eng::Ref<eng::Transform> score;
    eng::Ref<eng::CharacterController> controller;
};

/// Adds the cell's parts and its movement to cell, wired to parts and to each other.
CellMovement* AddCellMovement(eng::GameObject* cell, const CellParts& parts);

}  // namespace game
