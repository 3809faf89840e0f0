/*
 * Copies the shop's shared parts into the components that use them and hooks up the clicks.
 * WireSkinMenu fills the manager and the menu, while AddSkinButton builds one button per call;
 * both read the same SkinShopParts, and neither reads what the other has set.
 */
#include "game/skins/skin_shop_parts.hpp"

namespace game {

void WireSkinMenu(SkinManager& manager, MainMenuBar& menu, const SkinShopParts& shop) {
    manager._allSkins = shop.templates;
    manager._mainCrowd = shop.crowd;
    menu._menuBar = shop.bar;
    menu._mainUI = shop.mainUI;
    menu._backGroundImage = shop.backdrop;
}

SkinButton* AddSkinButton(MainMenuBar& menu, const SkinShopParts& shop, size_t skinIndex,
                          const SkinButtonParts& parts) {
    // parts.button must be set; the buy control may be absent.
    auto* b = parts.button->gameObject()->AddComponent<SkinButton>();
    b->_mainMenuBar = &menu;
    b->_buyButton = parts.buyButton;
    // With 3 templates, index 3 gets a null skin, yet its button is still priced, wired and
    // listed.
    b->_skin = skinIndex < shop.templates.size() ? shop.templates[skinIndex] : nullptr;
    b->_mainCrowd = shop.crowd;
    b->_skinIndex = static_cast<int>(skinIndex);
    b->_skinMoney = parts.price;
    b->_lockedSprite = shop.looks.lockedSprite;
    b->_openedSprite = shop.looks.openedSprite;
    b->_selected = parts.selected;
    b->_canBuy = shop.looks.canBuy;
    b->_canNotBuy = shop.looks.canNotBuy;
    b->_selectText = parts.selectText;
    b->_selectedColor = shop.looks.selectedColor;
    b->_notSelectedColor = shop.looks.notSelectedColor;
    // The menu finds the button clicked from the selected object, so both controls say the same.
    auto clicked = [m = eng::Ref<MainMenuBar>(&menu)] {
        if (MainMenuBar* bar = m.get()) bar->SkinButton();
    };
    parts.button->onClick.AddListener(clicked);
    if (eng::Button* buy = parts.buyButton.get()) buy->onClick.AddListener(clicked);
    // Appending makes the order of calls the order in which UpdateAllSkinButtons refreshes.
    menu._allSkinButtons.emplace_back(b);
    return b;
}

}  // namespace game
