// The hint on the skin-shop entry: shown, pulsing and wiggling while the balance covers a skin the
// player does not own yet, hidden otherwise. It checks when it starts and each time it is shown
// again; a check that hides it leaves it hidden until something shows it.
//
// Skin i (from 1) is owned when the store holds -2 under _buttonName followed by i in decimal, the
// name of that skin's shop button; _allSkinMoney lists the shop's prices of skins 1, 2, 3 ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

class WarningImage : public eng::Component {
public:
    /// Seconds from the start of one wiggle to the next.
    static constexpr float kEffectPeriod = 1.5f;

    static constexpr int kUpdateGroup = 1;
    void Start() override;
    /// Checks again when shown after its start (the start itself checks the first time).
    void OnEnable() override;
    /// Stops the effect and puts the hint back at rest.
    void OnDisable() override { StopEffect(); }

    /// Whether a skin not owned costs no more than balance; prices[i - 1] is skin i's price.
    static bool HintDue(std::string_view buttonName, const std::vector<int>& prices, int balance);
    /// Whether the effect sequence runs.
    bool animating() const { return _animate != 0; }

    // Authored: the common prefix of the skins' ownership keys, and the skins' prices from skin 1.
    std::string _buttonName;
    std::vector<int> _allSkinMoney;

    THRONG_FIELDS(_buttonName, _allSkinMoney)

private:
    eng::Task Check();
    eng::Task Effect();
    /// Scale up, wiggle right, left and back, scale down: each tween starts when the one before ends.
    void StartWiggle(eng::Vec3 rest);
    void StopEffect();

    eng::CoroutineId _animate = 0;  // the running effect sequence; 0 while none runs
    eng::Vec3 _restEuler{};         // rest rotation of the wiggle that runs
    bool _wiggled = false;          // a wiggle was started since the effect last stopped
};

}  // namespace game
