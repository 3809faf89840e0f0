// The pieces of a game scene the match controller works with, and the one function that wires them
// into it: the game's scene builder and the tests' small scenes both go through WireUIFunctions, so a
// new field is wired in one place and a test scene cannot drift from the game's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/match/ui_functions_links.hpp"

namespace game {

class UIFunctions;

/// What the controller is handed from outside its own UI; everything but the player's crowd may be empty.
struct UIFunctionsLinks {
    eng::Ref<CrowdControl> player;
    std::vector<eng::Ref<CrowdControl>> aiCrowds;
    /// The arena's virtual camera, fitted to the screen's orientation.
    eng::Ref<eng::VirtualCamera> arenaCamera;
    /// Holder of the AI crowds' count labels, hidden when the arena phase ends.
    eng::Ref<eng::GameObject> aiScores;
    /// Shown only while playing, hidden on the start and finish panels (the joystick, kill counter).
    std::vector<eng::Ref<eng::GameObject>> playOnly;
    /// Shown on the start panel and while playing, hidden from the finish on (the player's count).
    std::vector<eng::Ref<eng::GameObject>> untilFinish;
    eng::Ref<SceneTransition> sceneTransition;
    eng::Ref<CityTransition> city;
};

/// One upgrade button: its face and price plate, its price and level labels, the face's two looks.
struct UpgradeParts {
    eng::Ref<eng::Image> face, plate;
    eng::Ref<eng::Text> price, level;
    std::string lockedFace, openedFace;
};

/// The controller's own UI as a builder made it.
struct UIFunctionsParts {
    // ---- start panel ----
    eng::Ref<eng::GameObject> startPanel;
    /// The player-name field and the label it edits; the wiring hooks the field to the controller.
    eng::Ref<eng::InputField> nameField;
    eng::Ref<eng::Text> nameLabel;
    UpgradeParts speed, units;
    /// The two looks of both price plates.
    std::string lockedPlate, openedPlate;

    // ---- play ----
    /// The live board, shown while playing, and its rows (each row's first child carries its label); a
    /// row's width runs from maxRowWidth for the leader down to minRowWidth.
    eng::Ref<eng::GameObject> board;
    std::vector<eng::Ref<eng::GameObject>> rows;
    float maxRowWidth = 600, minRowWidth = 200;

    // ---- finish ----
    eng::Ref<eng::GameObject> finishPanel;
    /// What the start sequence hides and the finish sequence shows again.
    eng::Ref<eng::GameObject> ratingBar;
    /// The finish table's two layouts, each name cell's parent its row, and their coin cells.
    eng::Ref<eng::GameObject> portrait, landscape;
    std::vector<eng::Ref<eng::Text>> names, names2, coins, coins2;
    /// Background of the player's row in the finish table.
    eng::Color playerRowColor{1, 0.85f, 0.2f, 1};
    /// The end banner and the pictures it shows.
    eng::Ref<eng::Image> banner;
    std::string winBanner, loseBanner;
    eng::Ref<eng::GameObject> continueButton;
};

/// Sets ui's authored fields from links and parts, hooks the name field to it, finds the scene's
/// coin balance, and makes the crowds' rosters ask it for a refresh when they go. Call it while the
/// scene is built, before the controller starts.
void WireUIFunctions(UIFunctions& ui, const UIFunctionsLinks& links, const UIFunctionsParts& parts);

}  // namespace game
