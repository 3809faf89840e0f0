// The skin shop of the game scene: the skin applier on the player's crowd, the shop's entry button
// with its hint, and the menu (a backdrop and a bar of one button per skin) on a canvas of its own
// above the HUD.
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/match/warning_image.hpp"
#include "game/skins/main_menu_bar.hpp"
#include "game/skins/skin_button.hpp"
#include "game/skins/skin_manager.hpp"

namespace content {

/// What the shop builder made that others wire to (the match controller's UI, the runner's bot).
struct SkinShopHandles {
    game::SkinManager* skinManager = nullptr;
    game::MainMenuBar* menuBar = nullptr;
    /// The sliding bar (hidden while the menu is closed) and the backdrop behind it.
    eng::GameObject* bar = nullptr;
    eng::GameObject* backdrop = nullptr;
    /// The shop's entry (opens the menu) and the bar's close control.
    eng::Button* openButton = nullptr;
    eng::Button* closeButton = nullptr;
    /// The hint on the entry, shown while a skin not owned is affordable.
    game::WarningImage* hint = nullptr;
    /// Per skin index: the skin's button (tap twice to buy) and its component.
    std::vector<eng::Button*> skinButtons;
    std::vector<game::SkinButton*> skins;
};

/// Builds the shop for the skins of content::Skins(). unitTemplates are the templates by skin
/// index; playerCrowd is the node tagged "MainCrowd". The entry button goes under entryParent (the
/// start panel). mainUI, the UI hidden while the menu is open, carries the match controller and
/// must not hold the menu; when null, set handles.menuBar->_mainUI before the scene starts.
SkinShopHandles BuildSkinShop(eng::Scene& scene, eng::Transform* entryParent,
                              const std::vector<eng::GameObject*>& unitTemplates,
                              eng::GameObject* playerCrowd, eng::GameObject* mainUI = nullptr);

}  // namespace content
