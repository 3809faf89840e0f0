// The coin balance: registers itself for the rest of the game, grants the first-play gift once per
// installation, and shows and saves the balance after every change.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"
#include "game/pickups/eat_control.hpp"

namespace game {

class CoinManager : public eng::Component {
public:
    /// The registered balance of the running scene; false once its object is gone.
    static inline eng::Ref<CoinManager> instance;

    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::Text> _cointText;
    eng::Ref<EatControl> _eatControl;  // the scene's food spawner, handed to the food items

    /// Adds value to the balance (negative spends), shows it and saves it with a flush. Callers
    /// that spend check the balance first.
    void UpdateCoin(int value);
    int GetCoins() const { return _Coins; }
    eng::Ref<EatControl> GetEatControl() const { return _eatControl; }

    void Start() override;
    void OnDestroy() override;

    // Read directly by the components that spend or pay.
    int _Coins = 0;

private:
    void SaveCoins();
    void ShowCoins();

    THRONG_FIELDS(_cointText, _eatControl)
};

}  // namespace game
