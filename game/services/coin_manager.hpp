// The coin balance: registers itself for the rest of the game, grants the first-play gift once per
// installation, and shows and saves the balance after every change.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/ui/text.hpp"

namespace game {

class EatControl;

class CoinManager : public eng::Component {
public:
    /// The registered balance of the running scene; false once its object is gone.
    static inline eng::Ref<CoinManager> instance;

    // Authored settings; content sets them when it builds the scene.
    eng::Ref<eng::Text> _cointText;
    // The scene's food spawner, handed to the food items. Left out of the field list while the
    // spawner's class is only declared here: the list's copy code needs the complete type.
    eng::Ref<EatControl> _eatControl;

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

    THRONG_FIELDS(_cointText)
};

}  // namespace game
