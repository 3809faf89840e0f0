#include "game/match/warning_image.hpp"

#include <functional>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
// The wiggle: a pop of scale around a swing of the hint to either side.
constexpr float kPopScale = 1.17f, kPopTime = 0.15f;
constexpr float kSwingAngle = 25, kSwingTime = 0.15f;
}  // namespace

bool WarningImage::HintDue(std::string_view buttonName, const std::vector<int>& prices, int balance) {
    for (size_t i = 1; i <= prices.size(); ++i) {
        const std::string key = keys::SkinOwnedKey(std::string(buttonName) + std::to_string(i));
        if (!IsFlagSet(key) && balance >= prices[i - 1]) return true;
    }
    return false;
}

void WarningImage::Start() { StartCoroutine(Check()); }

void WarningImage::OnEnable() {
    if (started()) StartCoroutine(Check());
}

eng::Task WarningImage::Check() {
    // The coin balance registers when it starts; on a fresh load it may not have yet.
    if (!CoinManager::instance) co_await eng::NextFrame();
    const CoinManager* balance = CoinManager::instance.get();
    if (!balance) co_return;
    const bool due = HintDue(_buttonName, _allSkinMoney, balance->_Coins);
    // Hiding runs the disable hook, which stops the effect; it also ends this check.
    gameObject()->SetActive(due);
    if (!due) co_return;
    StopEffect();
    _animate = StartCoroutine(Effect());
}

eng::Task WarningImage::Effect() {
    while (gameObject()->activeInHierarchy()) {
        StartWiggle(transform()->localEulerAngles());
        co_await eng::Seconds(kEffectPeriod);
    }
    _animate = 0;
}

void WarningImage::StartWiggle(eng::Vec3 rest) {
    _restEuler = rest;
    _wiggled = true;
    eng::Tweens* tweens = &scene().tweens();
    const eng::Ref<eng::Transform> hint = transform();
    auto swing = [tweens, hint, rest](float angle, float time, std::function<void()> then) {
        if (eng::Transform* t = hint.get())
            tweens->LocalRotate(t, rest + eng::Vec3{0, 0, angle}, time)
                .SetEase(eng::Ease::Linear)
                .OnComplete(then);
    };
    auto scaleBack = [tweens, hint] {
        if (eng::Transform* t = hint.get()) tweens->Scale(t, 1, kPopTime).SetEase(eng::Ease::OutQuad);
    };
    auto swingBack = [swing, scaleBack] { swing(0, kSwingTime, scaleBack); };
    auto swingLeft = [swing, swingBack] { swing(-kSwingAngle, 2 * kSwingTime, swingBack); };
    auto swingRight = [swing, swingLeft] { swing(kSwingAngle, kSwingTime, swingLeft); };
    tweens->Scale(transform(), kPopScale, kPopTime).SetEase(eng::Ease::OutQuad).OnComplete(swingRight);
}

void WarningImage::StopEffect() {
    if (_animate != 0) StopCoroutine(_animate);
    _animate = 0;
    if (!_wiggled) return;
    // A wiggle cut short would leave the hint tilted, and the next effect would take that tilt as
    // its rest: end the chain here and put the hint back.
    _wiggled = false;
    scene().tweens().Kill(transform());
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalEulerAngles(_restEuler);
}

}  // namespace game
