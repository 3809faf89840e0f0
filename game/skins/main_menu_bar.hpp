// The skin menu: a bar that slides up over the start panel with a backdrop behind it. It routes
// every click on a skin button (a second click on the same button confirms a purchase) and
// refreshes all buttons.
#pragma once

#include <vector>

#include "engine/flow/tween.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "game/match/ui_functions.hpp"

namespace game {

class SkinButton;

class MainMenuBar : public eng::Component {
public:
    /// Seconds the bar takes to slide in or out.
    static constexpr float kSlideTime = 0.1f;

    /// Finds the match controller, takes the bar's open height and refreshes every button.
    void Start() override;

    // ---- controls (wired in the scene) ----
    /// Slides the bar in from the bottom of the screen, then shows the backdrop and hides the main UI.
    void ShowMainMenuBar();
    /// Slides the bar out, then hides it and the backdrop and shows the main UI again.
    void HideMainMenuBar();
    /// A click on a skin button: the UI's selected object (or the skin button above it) is the one
    /// clicked.
    void SkinButton();

    /// CheckBuy(skinIndex) on every button, in list order.
    void UpdateAllSkinButtons(int skinIndex);

    float menuBarYPos() const { return _menuBarYPos; }
    eng::GameObject* oldSelected() const { return _oldSelected.get(); }

    // ---- authored ----
    /// The bar: a UI element of a screen-space canvas, so its world position is in screen pixels.
    eng::Ref<eng::GameObject> _menuBar;
    /// The main UI shown while the menu is closed; it carries the match controller.
    eng::Ref<eng::GameObject> _mainUI;
    std::vector<eng::Ref<game::SkinButton>> _allSkinButtons;
    eng::Ref<eng::GameObject> _backGroundImage;

    THRONG_FIELDS(_menuBar, _mainUI, _allSkinButtons, _backGroundImage)

private:
    /// Hides the marker of the button clicked last and forgets it.
    void ClearOldSelected();
    /// Stops a slide in progress and starts one to screen height y and uniform scale.
    eng::Tween* Slide(float y, float scale);

    float _menuBarYPos = 0;
    eng::Ref<eng::GameObject> _oldSelected;
    eng::Ref<UIFunctions> _uIFunctions;
};

}  // namespace game
