/*
 * Keeps one button's look in step with the stored skin index, the ownership flags and the coin
 * balance, and carries out its selection or purchase. Start caches the images and sets a first
 * look, then asks the bar for a refresh that comes back as CheckBuy. SetSkin selects an owned
 * skin, marks one not owned, or buys it. Selecting and buying both start SkinChanger, which swaps
 * the crowd's template and rebuilds the units a frame later.
 */
#include "game/skins/skin_button.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/saved_keys.hpp"
#include "game/skins/main_menu_bar.hpp"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool visible) {
    if (eng::GameObject* o = obj.get()) o->SetActive(visible);
}
}  // namespace

void SkinButton::Start() {
    _image = GetComponent<eng::Image>();
    eng::Button* buy = _buyButton.get();
    _buyButtonSprite = buy ? buy->GetComponent<eng::Image>() : nullptr;
    Show(_selected, false);
    if (ReadInt(keys::kCurrentIndex) <= 0) WriteInt(keys::kCurrentIndex, 0, false);
    // This first look stands while no coin manager is registered, because CheckBuy then returns
    // before it changes anything.
    if (IsOwned() || gameObject()->name == keys::kDefaultSkin)
        Open();
    else
        Lock();
    // A button that has not started yet has no _image, so Lock and Open do nothing on it; its own
    // Start asks for the refresh again.
    if (MainMenuBar* bar = _mainMenuBar.get()) bar->UpdateAllSkinButtons(-1);
}

const std::string& SkinButton::OwnedKey() const { return gameObject()->name; }

bool SkinButton::IsOwned() const { return IsFlagSet(keys::SkinOwnedKey(OwnedKey())); }

// A missing coin manager counts as affordable here but makes SetSkin refuse the purchase, so true
// does not promise that a purchase will go through.
bool SkinButton::CanBuy() const {
    const CoinManager* coins = CoinManager::instance.get();
    return IsOwned() || !coins || coins->GetCoins() >= _skinMoney;
}

void SkinButton::CheckBuy(int skinIndex) {
    const CoinManager* coins = CoinManager::instance.get();
    if (!coins) return;
    const bool owned = IsOwned();
    const int current = ReadInt(keys::kCurrentIndex);
    // With 2 stored, a skinIndex of -1 marks button 2, while 4 marks button 4 and leaves the
    // stored selection alone.
    const int marked = skinIndex >= 0 ? skinIndex : std::max(current, 0);
    SetSelected(_skinIndex == marked);
    if (owned) {
        Show(_selectText, true);
        if (eng::Button* buy = _buyButton.get()) buy->gameObject()->SetActive(false);
        // The plate follows the stored index and not the mark, so marking another skin leaves the
        // SELECTED label on the one in use.
        ShowPlate(current == _skinIndex);
        Open();
        return;
    }
    eng::Image* buyImage = _buyButtonSprite.get();
    if (coins->GetCoins() < _skinMoney) {
        if (buyImage) buyImage->sprite = _canNotBuy;
        // Takes back the mark set above: with a price of 500 and a balance of 300, even the skin
        // passed as skinIndex ends this refresh unmarked.
        SetSelected(false);
    } else if (buyImage) {
        buyImage->sprite = _canBuy;
    }
    Show(_selectText, false);
    Lock();
}

void SkinButton::ShowPlate(bool selected) {
    eng::GameObject* plate = _selectText.get();
    if (!plate) return;
    eng::Transform* t = plate->transform();
    if (eng::Text* label =
            t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<eng::Text>() : nullptr)
        label->text = selected ? kSelectedLabel : kSelectLabel;
    if (eng::Image* image = plate->GetComponent<eng::Image>())
        image->color = selected ? _selectedColor : _notSelectedColor;
}

void SkinButton::Select() {
    eng::Log::Info("SKIN IS BUYED");
    StartCoroutine(SkinChanger());
    WriteInt(keys::kCurrentIndex, _skinIndex, true);
}

void SkinButton::SetSkin(bool isBuy) {
    if (IsOwned()) {
        Select();
        SetSelected(true);
        eng::Telemetry::Emit(kSelectedEvent, {{"skin", OwnedKey()}, {"index", _skinIndex}});
        return;
    }
    if (!isBuy) {
        eng::Log::Info("Canceled");
        SetSelected(true);
        return;
    }
    CoinManager* coins = CoinManager::instance.get();
    // Without a registered balance there is nothing to pay with: the purchase is refused.
    if (!coins || coins->GetCoins() < _skinMoney) {
        eng::Log::Info("Not enought money");
        return;
    }
    StartCoroutine(SkinChanger());
    // Ownership and selection are written before the spend, so the flush the balance makes when it
    // saves commits all three together: coins are never lost for a skin not saved as owned.
    WriteInt(keys::kCurrentIndex, _skinIndex, false);
    SetFlag(keys::SkinOwnedKey(OwnedKey()), false);
    coins->UpdateCoin(-_skinMoney);
    // Must follow the spend, so that the buttons judge their prices against the reduced balance;
    // -1 moves the mark to the index just stored.
    if (MainMenuBar* bar = _mainMenuBar.get()) bar->UpdateAllSkinButtons(-1);
    // Open and the marker are set here as well, so the bought skin shows correctly even when no
    // bar is wired.
    Open();
    SetSelected(true);
    eng::Log::Info("SKIN CHANGED");
    eng::Telemetry::Emit(
        kBoughtEvent,
        {{"skin", OwnedKey()}, {"index", _skinIndex}, {"price", _skinMoney}, {"coins", coins->GetCoins()}});
}

void SkinButton::SetBuyedSkin() {
    if (!IsOwned()) return;
    Select();
    eng::Telemetry::Emit(kSelectedEvent, {{"skin", OwnedKey()}, {"index", _skinIndex}});
}

void SkinButton::Lock() {
    if (eng::Image* image = _image.get()) image->sprite = _lockedSprite;
}

void SkinButton::Open() {
    if (eng::Image* image = _image.get()) image->sprite = _openedSprite;
}

void SkinButton::SetSelected(bool value) { Show(_selected, value); }

eng::Task SkinButton::SkinChanger() {
    CrowdControl* crowd = _mainCrowd.get();
    eng::GameObject* skin = _skin.get();
    if (!crowd || !skin) co_return;
    crowd->ChangeSKin(skin);
    co_await eng::NextFrame();
    // The crowd may be destroyed during the wait, so it is looked up again instead of reusing the
    // pointer from before.
    if (CrowdControl* still = _mainCrowd.get()) still->SetUnit();
}

}  // namespace game
