// The match controller's UI in the game scene: the start panel (name field, start control, the two
// upgrade buttons), the live rating board, the finish panel with its banner, the finish table in a
// portrait and a landscape layout and the continue control, all wired to one UIFunctions.
//
// Everything goes under one "MainUI" object on the HUD canvas, which carries the controller; the
// skin menu hides that object while it is open, so nothing of the match flow may live above it.
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/match/ui_functions.hpp"
#include "game/match/ui_functions_parts.hpp"

namespace content {

/// What the match UI connects to: the controller's links (the player's crowd is needed), the canvas
/// it goes on and the size of the live board.
struct MatchUiLinks : game::UIFunctionsLinks {
    /// The HUD's screen canvas (1080 x 1920 reference), with the scene's event system.
    eng::GameObject* canvas = nullptr;
    /// Rows of the live board; a player ranked below them takes the last one.
    int boardRows = 5;
};

/// What the builder made that others wire to.
struct MatchUi {
    game::UIFunctions* controller = nullptr;
    /// The object carrying the controller and every panel (the skin menu's main UI).
    eng::GameObject* mainUi = nullptr;
    eng::GameObject* startPanel = nullptr;
    eng::GameObject* board = nullptr;
    eng::GameObject* finishPanel = nullptr;
    eng::Button* startButton = nullptr;
    eng::Button* continueButton = nullptr;
    eng::Button* speedButton = nullptr;
    eng::Button* unitButton = nullptr;
    eng::InputField* nameField = nullptr;
};

/// Builds the match UI into scene (while the game scene is built, after the crowds).
MatchUi BuildMatchUi(eng::Scene& scene, const MatchUiLinks& links);

}  // namespace content
