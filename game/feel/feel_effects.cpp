#include "game/feel/feel_effects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/flow/time.hpp"
#include "engine/io/audio.hpp"
#include "engine/scene/game_object.hpp"
#include "game/services/sound_manager.hpp"

namespace game {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {
constexpr float kWinShake = 0.35f, kWinShakeTime = 0.45f;
constexpr float kLandingShake = 0.6f, kLandingShakeTime = 0.35f;
constexpr float kGrowthShake = 0.18f, kGrowthShakeTime = 0.2f;
constexpr float kGulpShake = 0.12f, kGulpShakeTime = 0.15f;
constexpr float kCoinFlight = 0.55f, kCoinStagger = 0.07f;
// Confetti, in screen heights per second: how fast it falls once the air holds it and how fast it
// sways; how hard the air holds it (per second); pieces set off over this many seconds.
constexpr float kConfettiFall = 0.28f, kConfettiSway = 0.2f, kConfettiDrag = 2.2f;
constexpr float kConfettiSpread = 1.2f, kConfettiLife = 5;
// Contacts far from the player's crowd are seen less: they get a burst only this often.
constexpr float kRivalBurstGap = 0.25f;
// A bite's "+N" starts this high over the eater, per unit of its scale: just over its count.
constexpr float kGiantFloatHeight = 3.4f;

float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

// Where the crowd's own count floats (it trails the units' centre), lifted clear of that count;
// the crowd's node without one.
Vec3 GrowthAnchor(const CrowdControl& crowd) {
    if (const CameraControl* camera = crowd._cameraControl.get())
        if (const eng::GameObject* label = camera->_scoreCanvas.get()) {
            const eng::Text* count = camera->_mainScoreText.get();
            return label->transform()->position() + Vec3{0, count ? count->fontSize * 0.5f : 0, 0};
        }
    return crowd.transform()->position();
}
}  // namespace

void FeelEffects::OnEnable() {
    eng::Ref<FeelEffects> self(this);
    listener_ = FeelEvents::Listen([self](const FeelEvent& e) {
        if (FeelEffects* f = self.get()) f->OnFeel(e);
    });
    floaters_.assign(_floaters.size(), {});
    for (auto& t : _floaters)
        if (t) t->gameObject()->SetActive(false);
    for (auto& c : _flyingCoins)
        if (c) c->gameObject()->SetActive(false);
    pieces_.assign(_confetti.size(), {});
    for (auto& p : _confetti)
        if (p) p->gameObject()->SetActive(false);
}

void FeelEffects::OnDisable() {
    FeelEvents::Unlisten(listener_);
    listener_ = 0;
    if (eng::CameraBrain* brain = _cameraBrain.get()) brain->shake = {};
    shakeLeft_ = 0;
}

void FeelEffects::OnFeel(const FeelEvent& e) {
    switch (e.kind) {
        case FeelKind::Contact: {
            const float gap = e.player ? kBurstGap : kRivalBurstGap;
            if (now_ - lastBurst_ >= gap) {
                lastBurst_ = now_;
                Burst(e.at, e.a);
                // The loser's colour flies too, in a second, smaller burst.
                Burst(e.at, e.b);
            }
            if (e.player && now_ - lastContactSound_ >= kContactSoundGap) {
                lastContactSound_ = now_;
                Play(kContactClip, VolumeLevels::Silent);
            }
            break;
        }
        case FeelKind::GiantEat:
            Play(kGulpClip, VolumeLevels::Medium);
            Shake(kGulpShake, kGulpShakeTime);
            if (e.amount > 0) FloatAt(e.at + Vec3{0, kGiantFloatHeight * e.size, 0}, e.amount);
            break;
        case FeelKind::PlotFill: {
            if (now_ - lastPlotSound_ < kPlotSoundGap) break;
            lastPlotSound_ = now_;
            const int tick = std::clamp(e.amount * kPlotTicks / 100, 0, kPlotTicks - 1);
            Play(std::string(kPlotClipPrefix) + std::to_string(tick), VolumeLevels::Silent);
            break;
        }
        case FeelKind::Finish:
            if (e.amount > 0) Celebrate();
            break;
        case FeelKind::Landing:
            Shake(kLandingShake, kLandingShakeTime);
            break;
    }
}

void FeelEffects::Burst(Vec3 at, Color color) {
    if (_sparks.empty()) return;
    for (size_t tries = 0; tries < _sparks.size(); ++tries) {
        eng::ParticleSystem* ps = _sparks[nextSpark_ % _sparks.size()].get();
        ++nextSpark_;
        if (!ps || ps->isEmitting()) continue;
        ps->transform()->SetPosition(at + Vec3{0, 0.6f, 0});
        // A touch lighter than the crowd, so the sparks read against its own units.
        ps->startColor = Color(color.r + (1 - color.r) * 0.3f, color.g + (1 - color.g) * 0.3f,
                               color.b + (1 - color.b) * 0.3f, color.a);
        ps->Play();
        return;
    }
}

void FeelEffects::Celebrate() {
    ThrowConfetti();
    Shake(kWinShake, kWinShakeTime);

    eng::RectTransform* target = _coinTarget.get();
    coins_.assign(_flyingCoins.size(), {});
    if (!target) return;
    const eng::Rect goal = target->WorldRect();
    for (size_t i = 0; i < _flyingCoins.size(); ++i) {
        eng::RectTransform* coin = _flyingCoins[i].get();
        eng::RectTransform* area = coin ? coin->parentRect() : nullptr;
        if (!area) continue;
        const eng::Rect screen = area->WorldRect();
        const Vec2 middle{screen.x + screen.width * 0.5f, screen.y + screen.height * 0.5f};
        coins_[i].from = middle + Vec2{random_.Range(-120.0f, 120.0f), random_.Range(-120.0f, 120.0f)};
        coins_[i].to = {goal.x + goal.width - goal.height * 0.5f, goal.y + goal.height * 0.5f};
        coins_[i].delay = kCoinStagger * static_cast<float>(i);
        coins_[i].age = 0;
        coin->transform()->SetPosition({coins_[i].from.x, coins_[i].from.y, 0});
        coin->gameObject()->SetActive(true);
    }
}

void FeelEffects::Play(std::string_view clip, VolumeLevels channel, float volume) {
    SoundManager* sounds = SoundManager::Instance.get();
    if (!sounds) return;
    auto source = sounds->audioSourcesMap.find(channel);
    if (source == sounds->audioSourcesMap.end() || !source->second) return;
    eng::AudioDevice::Current().PlayOneShot(source->second, clip, volume);
}

void FeelEffects::Shake(float strength, float seconds) {
    // A stronger shake takes over; a weaker one never cuts a strong one short.
    if (shakeLeft_ > 0 && shakeStrength_ * shakeLeft_ / shakeTime_ > strength) return;
    shakeStrength_ = strength;
    shakeTime_ = shakeLeft_ = seconds;
}

void FeelEffects::Update() {
    const float dt = eng::Time::deltaTime;
    now_ += dt;
    UpdateGrowth(dt);
    UpdateFloaters(dt);
    UpdateCoins(dt);
    UpdateConfetti(dt);
    UpdateShake(dt);
}

void FeelEffects::UpdateGrowth(float dt) {
    CrowdControl* player = _player.get();
    if (!player) return;
    const int count = player->UnitCount();
    if (lastCount_ > 0 && count == 0) HideCount(*player);
    if (lastCount_ >= 0 && count > lastCount_) {
        if (pendingGrowth_ == 0) growthAge_ = 0;
        pendingGrowth_ += count - lastCount_;
    }
    lastCount_ = count;
    if (pendingGrowth_ == 0) return;
    growthAge_ += dt;
    if (growthAge_ < kGrowthWindow) return;
    if (pendingGrowth_ >= kBigGrowth) Shake(kGrowthShake, kGrowthShakeTime);
    if (!_floaters.empty()) {
        // Growth that keeps coming adds up on the label still near the count, rather than stacking
        // a new one over it: the number climbs, then rises away once the growth stops.
        size_t i = (nextFloater_ + _floaters.size() - 1) % _floaters.size();
        if (floaters_[i].age < 0 || floaters_[i].age > kMergeAge || floaters_[i].fixed) {
            i = nextFloater_++ % _floaters.size();
            floaters_[i] = {};
        }
        if (eng::Text* label = _floaters[i].get()) {
            floaters_[i].amount += pendingGrowth_;
            floaters_[i].age = 0;
            label->text = "+" + std::to_string(floaters_[i].amount);
            // As big as the count it rises from, nearly: a crowd's count grows with the crowd.
            if (const CameraControl* camera = player->_cameraControl.get())
                if (const eng::Text* count = camera->_mainScoreText.get())
                    label->fontSize = std::max(_floatFont, count->fontSize * 0.8f);
            label->gameObject()->SetActive(true);
        }
    }
    pendingGrowth_ = 0;
}

// An eliminated crowd keeps its units, only switched off, so its count would float on reading 0.
void FeelEffects::HideCount(const CrowdControl& crowd) {
    if (const CameraControl* camera = crowd._cameraControl.get())
        if (eng::Text* count = camera->_mainScoreText.get()) count->gameObject()->SetActive(false);
}

void FeelEffects::FloatAt(Vec3 at, int amount) {
    if (_floaters.empty()) return;
    const size_t i = nextFloater_++ % _floaters.size();
    eng::Text* label = _floaters[i].get();
    if (!label) return;
    floaters_[i] = {.age = 0, .amount = amount, .fixed = true, .at = at};
    label->text = "+" + std::to_string(amount);
    label->fontSize = _floatFont * 2.2f;
    label->gameObject()->SetActive(true);
}

void FeelEffects::UpdateFloaters(float dt) {
    const eng::CameraBrain* brain = _cameraBrain.get();
    for (size_t i = 0; i < floaters_.size() && i < _floaters.size(); ++i) {
        Floater& f = floaters_[i];
        eng::Text* label = _floaters[i].get();
        if (f.age < 0 || !label) continue;
        f.age += dt;
        const float t = f.age / kFloatTime;
        if (t >= 1) {
            f.age = -1;
            label->gameObject()->SetActive(false);
            continue;
        }
        eng::Transform* node =
            label->transform()->parent() ? label->transform()->parent() : label->transform();
        // It rides along with the crowd while it rises.
        const CrowdControl* player = _player.get();
        const Vec3 base = f.fixed ? f.at : player ? GrowthAnchor(*player) : node->position();
        node->SetPosition(base + Vec3{0, _floatStart + _floatRise * EaseOut(t), 0});
        // Faces the camera as the crowd's own count does.
        if (brain) node->SetRotation(brain->transform()->rotation());
        const float pop = t < 0.15f ? 0.6f + 0.4f * t / 0.15f : 1.0f;
        node->SetLocalScale({pop, pop, pop});
        label->color.a = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    }
}

void FeelEffects::UpdateCoins(float dt) {
    for (size_t i = 0; i < coins_.size() && i < _flyingCoins.size(); ++i) {
        Coin& c = coins_[i];
        eng::RectTransform* coin = _flyingCoins[i].get();
        if (c.age < 0 || !coin) continue;
        c.age += dt;
        const float t = (c.age - c.delay) / kCoinFlight;
        if (t < 0) continue;
        if (t >= 1) {
            c.age = -1;
            coin->gameObject()->SetActive(false);
            Play(kCoinClip, VolumeLevels::Silent);
            continue;
        }
        // A slight arc on the way, so the coins read as thrown rather than slid.
        const float e = t * t * (3 - 2 * t);
        Vec2 p = Vec2::Lerp(c.from, c.to, e);
        p.x -= std::sin(t * eng::Mathf::PI) * 90.0f;
        coin->transform()->SetPosition({p.x, p.y, 0});
        const float s = 1.0f - 0.35f * t;
        coin->transform()->SetLocalScale({s, s, s});
    }
}

// Every piece starts just above the top edge somewhere along it, thrown down and a little sideways.
void FeelEffects::ThrowConfetti() {
    pieces_.assign(_confetti.size(), {});
    for (size_t i = 0; i < _confetti.size(); ++i) {
        eng::RectTransform* piece = _confetti[i].get();
        eng::RectTransform* area = piece ? piece->parentRect() : nullptr;
        if (!area) continue;
        const eng::Rect screen = area->WorldRect();
        Piece& p = pieces_[i];
        p.at = {screen.x + random_.Range(0.0f, screen.width),
                screen.yMax() + random_.Range(0.02f, 0.12f) * screen.height};
        p.velocity = {random_.Range(-0.25f, 0.25f) * screen.height,
                      -random_.Range(0.2f, 0.6f) * screen.height};
        p.delay = random_.Range(0.0f, kConfettiSpread);
        p.angle = random_.Range(0.0f, 360.0f);
        p.spin = random_.Range(-400.0f, 400.0f);
        p.flip = random_.Range(0.8f, 2.2f);
        p.phase = random_.Range(0.0f, 1.0f);
        p.age = 0;
        piece->transform()->SetPosition({p.at.x, p.at.y, 0});
        piece->gameObject()->SetActive(true);
    }
}

void FeelEffects::UpdateConfetti(float dt) {
    for (size_t i = 0; i < pieces_.size() && i < _confetti.size(); ++i) {
        Piece& p = pieces_[i];
        eng::RectTransform* piece = _confetti[i].get();
        if (p.age < 0 || !piece) continue;
        p.age += dt;
        const float t = p.age - p.delay;
        if (t < 0) continue;
        eng::RectTransform* area = piece->parentRect();
        const eng::Rect screen = area ? area->WorldRect() : eng::Rect{};
        // The air slows every throw down to a gentle fall, swaying as paper does.
        const Vec2 settled{0, -kConfettiFall * screen.height};
        p.velocity = p.velocity + (settled - p.velocity) * eng::Mathf::Clamp01(kConfettiDrag * dt);
        const float sway = std::sin((t * p.flip * 0.5f + p.phase) * 2 * eng::Mathf::PI);
        p.at = p.at + (p.velocity + Vec2{sway * kConfettiSway * screen.height, 0}) * dt;
        p.angle += p.spin * dt;
        if (p.at.y < screen.y - 0.1f * screen.height || t > kConfettiLife) {
            p.age = -1;
            piece->gameObject()->SetActive(false);
            continue;
        }
        piece->transform()->SetPosition({p.at.x, p.at.y, 0});
        piece->transform()->SetLocalRotation(eng::Quat::Euler(0, 0, p.angle));
        // Tumbling, it shows its edge and then its face again.
        const float face = std::cos((t * p.flip + p.phase) * 2 * eng::Mathf::PI);
        piece->transform()->SetLocalScale({std::max(0.15f, std::fabs(face)), 1, 1});
    }
}

void FeelEffects::UpdateShake(float dt) {
    eng::CameraBrain* brain = _cameraBrain.get();
    if (!brain) return;
    if (shakeLeft_ <= 0) {
        brain->shake = {};
        return;
    }
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    const float amount = shakeStrength_ * shakeLeft_ / shakeTime_;
    brain->shake = {random_.Range(-amount, amount), random_.Range(-amount, amount) * 0.6f,
                    random_.Range(-amount, amount)};
}

}  // namespace game
