/*
 * Puts the body parts and the walker on a cell object and links them; the joystick stays unset
 * until the giant hands it over.
 */
#include "game/city/cell_parts.hpp"

#include "game/crowd/player_parts.hpp"

namespace game {

CellMovement* AddCellMovement(eng::GameObject* cell, const CellParts& parts) {
    auto* bodies = cell->AddComponent<PlayerParts>();
    bodies->_actionPart = parts.action;
    auto* mover = cell->AddComponent<CellMovement>();
    mover->_score = parts.score;
    mover->_characterController = parts.controller;
    mover->_playerParts = bodies;
    return mover;
}

}  // namespace game
