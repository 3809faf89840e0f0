/*
 * Loads the coin balance at start and keeps it in memory from then on. Each UpdateCoin call
 * changes that copy, then refreshes the label and the store from it. The shared registration is
 * taken in Start and released in OnDestroy.
 */
#include "game/services/coin_manager.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

void CoinManager::Start() {
    if (!instance) instance = this;
    const bool giftGranted = IsFlagSet(keys::kFirstPlay);
    _Coins = ReadInt(keys::kCoins);
    // A stored balance of 0 or less becomes the gift of 25 once; with the flag already set, -5
    // becomes 0.
    if (_Coins <= 0) {
        if (giftGranted) {
            _Coins = 0;
        } else {
            _Coins = keys::kFirstPlayGift;
            SetFlag(keys::kFirstPlay, true);
        }
        SaveCoins();
    }
    ShowCoins();
}

void CoinManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CoinManager::UpdateCoin(int value) {
    // Held at the int range: an overflowing sum must not wrap a balance into a debt.
    const long long sum = static_cast<long long>(_Coins) + value;
    _Coins = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    ShowCoins();
    SaveCoins();
}

void CoinManager::ShowCoins() {
    if (eng::Text* text = _cointText.get()) text->text = std::to_string(_Coins);
}

void CoinManager::SaveCoins() {
    WriteInt(keys::kCoins, _Coins, true);
    eng::Log::Info("COINS SAVED");
}

}  // namespace game
