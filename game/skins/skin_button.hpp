// One skin of the shop: shows whether its skin is locked, affordable, owned or selected, and buys
// and selects it. The skin's ownership key is the name of this button's object ("DefaultSkin" for
// the skin every player owns).
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/crowd/crowd_control.hpp"

namespace game {

class MainMenuBar;

class SkinButton : public eng::Component {
public:
    /// Telemetry events: a skin bought with coins, and an owned skin selected.
    static constexpr const char* kBoughtEvent = "skin_bought";
    static constexpr const char* kSelectedEvent = "skin_selected";
    /// Plate texts of an owned skin.
    static constexpr const char* kSelectLabel = "SELECT";
    static constexpr const char* kSelectedLabel = "SELECTED";

    static constexpr int kUpdateGroup = 1;
    /// Finds its images, shows itself locked or open, and has every button refreshed.
    void Start() override;

    /// Refreshes the look: skinIndex >= 0 is the skin to mark, -1 marks the selected skin. Does
    /// nothing while no coin balance is registered.
    void CheckBuy(int skinIndex);
    /// Selects the skin when owned; buys and selects it when isBuy and the balance covers the price.
    void SetSkin(bool isBuy);
    /// Selects the skin when owned; otherwise does nothing.
    void SetBuyedSkin();
    /// The skin is owned, or no balance is registered, or the balance covers the price.
    bool CanBuy() const;
    /// The button's own image shows the locked or the opened sprite (once the image is known).
    void Lock();
    void Open();
    /// Shows or hides the selection marker.
    void SetSelected(bool value);
    int GetSkinIndex() const { return _skinIndex; }
    /// Makes this skin the crowd's unit template and rebuilds its units one frame later.
    eng::Task SkinChanger();

    /// The ownership key: this button object's name.
    const std::string& OwnedKey() const;
    bool IsOwned() const;

    // ---- authored ----
    eng::Ref<MainMenuBar> _mainMenuBar;
    /// The buy control; hidden once the skin is owned.
    eng::Ref<eng::Button> _buyButton;
    /// The unit template of this skin.
    eng::Ref<eng::GameObject> _skin;
    eng::Ref<CrowdControl> _mainCrowd;
    int _skinIndex = 0;
    /// Price in coins.
    int _skinMoney = 0;
    std::string _lockedSprite;
    std::string _openedSprite;
    /// The selection marker.
    eng::Ref<eng::GameObject> _selected;
    /// The buy control's sprite when the balance covers the price, and when it does not.
    std::string _canBuy;
    std::string _canNotBuy;
    /// The plate of an owned skin: its first child carries the label; it may carry an image.
    eng::Ref<eng::GameObject> _selectText;
    eng::Color _selectedColor{0.3f, 0.8f, 0.45f, 1};
    eng::Color _notSelectedColor{1, 1, 1, 1};

    THRONG_FIELDS(_mainMenuBar, _buyButton, _skin, _mainCrowd, _skinIndex, _skinMoney, _lockedSprite,
                  _openedSprite, _selected, _canBuy, _canNotBuy, _selectText, _selectedColor,
                  _notSelectedColor)

public:
    // Found at start.
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::Image> _buyButtonSprite;

private:
    void ShowPlate(bool selected);
    void Select();
};

}  // namespace game
