/*
 * Copies the scene pieces a builder collected into the match controller's fields, then connects
 * the objects that call back into it. The crowd list is filled first, because the last step walks
 * it to give each crowd's roster its way back to the controller. The name field gets a listener
 * that leads to ChangeName, which cleans the text and renames the player's crowd.
 */
#include "game/match/ui_functions_parts.hpp"

#include "engine/scene/scene.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/match/ui_functions.hpp"

namespace game {

namespace {
// The controller keeps each upgrade's pieces in fields of their own.
void WireUpgrade(const UpgradeParts& b, eng::Ref<eng::Text>& price, eng::Ref<eng::Text>& level,
                 eng::Ref<eng::Image>& face, eng::Ref<eng::Image>& plate, std::string& locked,
                 std::string& opened) {
    price = b.price;
    level = b.level;
    face = b.face;
    plate = b.plate;
    locked = b.lockedFace;
    opened = b.openedFace;
}
}  // namespace

void WireUIFunctions(UIFunctions& ui, const UIFunctionsLinks& links, const UIFunctionsParts& parts) {
    ui._controlScenes = links.city;
    ui._sceneUI = links.sceneTransition;
    ui._arenaCamera = links.arenaCamera;
    ui._allAIScores = links.aiScores;
    ui._mainCrowd = links.player;
    // The player goes in at index 0 and the AI crowds follow, so at the start board row 0 is
    // labelled for the player and row 1 for the first AI crowd.
    ui._allCrowds = {links.player};
    ui._allCrowds.insert(ui._allCrowds.end(), links.aiCrowds.begin(), links.aiCrowds.end());

    // The board shows while playing; what lasts until the finish shows on the start panel too.
    ui._mainMenuObjects = {parts.startPanel};
    ui._mainMenuObjects.insert(ui._mainMenuObjects.end(), links.untilFinish.begin(), links.untilFinish.end());
    ui._mainSceneObjects = {parts.board};
    ui._mainSceneObjects.insert(ui._mainSceneObjects.end(), links.playOnly.begin(), links.playOnly.end());
    ui._mainSceneObjects.insert(ui._mainSceneObjects.end(), links.untilFinish.begin(),
                                links.untilFinish.end());
    ui._finishSceneObjects = {parts.finishPanel};
    ui._finishGamePortret = {parts.portrait};
    ui._finishGameLandscape = {parts.landscape};

    ui._ratingBar = parts.ratingBar;
    // Order matters: row r's starting position becomes the slot for rank r.
    ui._ratingBars = parts.rows;
    // With 600 and 200, a crowd of 20 under a leader of 40 gets a row 300 wide; a crowd of 10
    // would get 150 and is held at 200.
    ui._maxRatingWidth = parts.maxRowWidth;
    ui._minRatingWidth = parts.minRowWidth;
    ui._timeOutRatings = parts.names;
    ui._timeOutRatings2 = parts.names2;
    ui._timeOutCoins = parts.coins;
    ui._timeOutCoins2 = parts.coins2;
    ui._mainCrowdSpriteColor = parts.playerRowColor;
    ui._continueButton = parts.continueButton;
    ui._timeOutImage = parts.banner;
    ui._loseGameImage = parts.loseBanner;
    ui._winGameImage = parts.winBanner;

    ui._coinManager = ui.scene().FindObjectOfType<CoinManager>(true);
    ui._textMaintName = parts.nameLabel;
    // Price and level share a type, as do face and plate, so the compiler won't catch a swapped
    // pair.
    WireUpgrade(parts.speed, ui._speedButtonText, ui._speedButtonLevel, ui._addSpeedButtonImage,
                ui._addSpeedMoneyPlaceImage, ui._lockedSpeedImage, ui._openedSpeedImage);
    WireUpgrade(parts.units, ui._addButtonText, ui._addButtonLevelText, ui._addUnitButtonImage,
                ui._addUnitMoneyPlaceImage, ui._lockedAddButtonImage, ui._openedAddButtonImage);
    ui._lockedMoneyPlace = parts.lockedPlate;
    ui._openedMoneyPlace = parts.openedPlate;

    if (eng::InputField* field = parts.nameField.get()) {
        // ShowMainName compares this link with its label before resetting the field's text;
        // without it a refused edit would stay in the field.
        field->textComponent = parts.nameLabel;
        field->characterLimit = static_cast<int>(UIFunctions::kNameLimit);
        // The listener holds a Ref and checks it on each call, so an edit ending after the
        // controller is gone does nothing.
        field->onEndEdit.AddListener([controller = eng::Ref<UIFunctions>(&ui)](const std::string& value) {
            if (UIFunctions* c = controller.get()) c->ChangeName(value);
        });
    }
    for (const auto& crowd : ui._allCrowds)
        if (crowd && crowd->_playerParent) crowd->_playerParent->_uIFunctions = &ui;
}

}  // namespace game
