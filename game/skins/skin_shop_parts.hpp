// The pieces of the skin shop and the wiring that makes them one shop: the game's scene builder and
// the tests' shop both go through it, so a new field is wired in one place.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/skins/main_menu_bar.hpp"
#include "game/skins/skin_button.hpp"
#include "game/skins/skin_manager.hpp"

namespace game {

/// How every skin button looks: its face when locked and when owned, its buy control when affordable
/// and when not, and the owned plate's colour when its skin is selected and when not.
struct SkinButtonLooks {
    std::string lockedSprite, openedSprite, canBuy, canNotBuy;
    eng::Color selectedColor, notSelectedColor;
};

/// What the whole shop shares, as a builder made it.
struct SkinShopParts {
    /// The player's crowd, and the unit template of each skin by skin index.
    eng::Ref<CrowdControl> crowd;
    std::vector<eng::Ref<eng::GameObject>> templates;
    /// The sliding bar, the backdrop behind it, and the main UI hidden while the menu is open.
    eng::Ref<eng::GameObject> bar, backdrop, mainUI;
    SkinButtonLooks looks;
};

/// One skin's button as a builder made it.
struct SkinButtonParts {
    /// The button on the object named after the skin's ownership key, which carries the face image.
    eng::Ref<eng::Button> button;
    /// The selection marker.
    eng::Ref<eng::GameObject> selected;
    /// The buy control, with its image.
    eng::Ref<eng::Button> buyButton;
    /// The plate of an owned skin; its first child carries the label.
    eng::Ref<eng::GameObject> selectText;
    int price = 0;
};

/// Points the skin manager and the menu at the shop's parts.
void WireSkinMenu(SkinManager& manager, MainMenuBar& menu, const SkinShopParts& shop);
/// Adds skin skinIndex's SkinButton on its button's object, wired to the menu and the shop, with both
/// its controls clicking the menu; the menu lists it after the buttons added before.
SkinButton* AddSkinButton(MainMenuBar& menu, const SkinShopParts& shop, size_t skinIndex,
                          const SkinButtonParts& parts);

}  // namespace game
