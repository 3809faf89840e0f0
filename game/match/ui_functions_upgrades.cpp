// The two upgrades of the start panel: more start units and a faster crowd. Each purchase raises the
// level by one and the price by a fixed step; levels and prices live in the store and come back at
// every load of the game scene.
#include <climits>
#include <string>

#include "engine/core/telemetry.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/match/ui_functions.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {

constexpr int kSpeedPriceStep = 35;
constexpr int kUnitPriceStep = 40;
constexpr float kAddUnitCoolDown = 1.4f;

// Prices and levels stop at the int range instead of wrapping into a negative price.
int Raised(int value, int step) { return value > INT_MAX - step ? INT_MAX : value + step; }

// A restored price carries the "$" mark; a purchase writes the new price alone.
std::string Price(int cost) { return "$" + std::to_string(cost); }
std::string Level(int level) { return "Level " + std::to_string(level); }

void SetLabel(const eng::Ref<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.get()) t->text = text;
}

void ShowLook(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (eng::Image* i = image.get()) i->sprite = sprite;
}

}  // namespace

void UIFunctions::RestoreUpgrades() {
    CrowdControl* main = _mainCrowd.get();

    const int storedSpeedPrice = ReadInt(keys::kSpeed);
    if (storedSpeedPrice <= 0)
        WriteInt(keys::kSpeed, _speedCost, false);
    else
        _speedCost = storedSpeedPrice;

    if (main) main->SetUnitSpeed(_defaultSpeed);
    const int storedSpeedLevel = ReadInRange(keys::kSpeedCount, 1, INT_MAX, 0);
    if (storedSpeedLevel <= 0) {
        _speedCount = 1;
        WriteInt(keys::kSpeedCount, 1, false);
    } else {
        _speedCount = storedSpeedLevel;
        // The crowd's speed limit ends the climb long before a corrupt level could stall the start.
        for (int i = 1; main && i < _speedCount; ++i) {
            const float before = main->GetSpeed();
            main->AddUnitSpeed(_addSpeed);
            if (main->GetSpeed() == before) break;
        }
    }

    const int storedUnitPrice = ReadInt(keys::kAddUnit);
    if (storedUnitPrice <= 0)
        WriteInt(keys::kAddUnit, _addUnitCost, false);
    else
        _addUnitCost = storedUnitPrice;

    _startUnitCount = ReadStartUnits();
    WriteInt(keys::kUnitCount, _startUnitCount, false);

    ShowUpgradeLabels();
    CheckAddAndIncomeButtonCosts();
}

void UIFunctions::ShowUpgradeLabels() {
    SetLabel(_speedButtonLevel, Level(_speedCount));
    SetLabel(_addButtonLevelText, Level(_startUnitCount));
    SetLabel(_speedButtonText, Price(_speedCost));
    SetLabel(_addButtonText, Price(_addUnitCost));
}

void UIFunctions::CheckAddAndIncomeButtonCosts() {
    const CoinManager* balance = Balance();
    const int coins = balance ? balance->GetCoins() : 0;

    if (eng::Text* t = _speedButtonText.get()) t->SetEnabled(true);
    const bool speedLocked = coins < _speedCost;
    ShowLook(_addSpeedButtonImage, speedLocked ? _lockedSpeedImage : _openedSpeedImage);
    ShowLook(_addSpeedMoneyPlaceImage, speedLocked ? _lockedMoneyPlace : _openedMoneyPlace);

    if (eng::Text* t = _addButtonText.get()) t->SetEnabled(true);
    const bool unitLocked = coins < _addUnitCost;
    ShowLook(_addUnitButtonImage, unitLocked ? _lockedAddButtonImage : _openedAddButtonImage);
    ShowLook(_addUnitMoneyPlaceImage, unitLocked ? _lockedMoneyPlace : _openedMoneyPlace);
}

void UIFunctions::SpeedButton() {
    CoinManager* balance = Balance();
    if (!balance || balance->GetCoins() < _speedCost) return;
    const int paid = _speedCost;
    _speedCost = Raised(_speedCost, kSpeedPriceStep);
    _speedCount = Raised(_speedCount, 1);
    // The new level and price are written before the spend, so the flush the balance makes when it
    // saves commits all three together: coins are never lost for an upgrade not saved.
    WriteInt(keys::kSpeed, _speedCost, false);
    WriteInt(keys::kSpeedCount, _speedCount, false);
    balance->UpdateCoin(-paid);
    if (CrowdControl* main = _mainCrowd.get()) main->AddUnitSpeed(_addSpeed);
    SetLabel(_speedButtonText, std::to_string(_speedCost));
    SetLabel(_speedButtonLevel, Level(_speedCount));
    CheckAddAndIncomeButtonCosts();
    eng::Telemetry::Emit(kUpgradeEvent,
                         {{"kind", std::string("speed")}, {"level", _speedCount}, {"price", paid}});
}

void UIFunctions::AddNewUnit() {
    // A level past a full crowd would start no more units: it is not sold.
    if (!_canAddUnit || _startUnitCount >= PlayerModifier::kMaxUnits) return;
    CoinManager* balance = Balance();
    if (!balance || balance->GetCoins() < _addUnitCost) return;
    const int paid = _addUnitCost;
    _addUnitCost = Raised(_addUnitCost, kUnitPriceStep);
    _startUnitCount = Raised(_startUnitCount, 1);
    WriteInt(keys::kAddUnit, _addUnitCost, false);  // committed by the balance's flush, as above
    WriteInt(keys::kUnitCount, _startUnitCount, false);
    balance->UpdateCoin(-paid);
    StartCoroutine(AddUnitCoolDown());
    if (CrowdControl* main = _mainCrowd.get()) main->AddNewUnitToScene();
    SetLabel(_addButtonText, std::to_string(_addUnitCost));
    SetLabel(_addButtonLevelText, Level(_startUnitCount));
    CheckAddAndIncomeButtonCosts();
    eng::Telemetry::Emit(kUpgradeEvent,
                         {{"kind", std::string("units")}, {"level", _startUnitCount}, {"price", paid}});
}

eng::Task UIFunctions::AddUnitCoolDown() {
    _canAddUnit = false;
    co_await eng::Seconds(kAddUnitCoolDown);
    _canAddUnit = true;
}

}  // namespace game
