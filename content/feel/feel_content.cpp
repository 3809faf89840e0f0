#include "content/feel/feel_content.hpp"

#include <string>

#include "content/tuning.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/services/coin_manager.hpp"

namespace content {

using namespace eng;

namespace {
constexpr int kSparkSystems = 24;
constexpr int kFloaters = 4;
constexpr int kFlyingCoins = 10;
constexpr Color kCoinGold = Color(1.0f, 0.8f, 0.15f, 1);
constexpr Color kFloaterColor = Color(1.0f, 0.93f, 0.35f, 1);
constexpr Color kConfettiColors[] = {
    Color(0.95f, 0.25f, 0.3f, 1), Color(1.0f, 0.85f, 0.2f, 1), Color(0.25f, 0.55f, 1.0f, 1),
    Color(0.3f, 0.85f, 0.4f, 1),  Color(1.0f, 0.5f, 0.85f, 1), Color(1, 1, 1, 1),
};

ParticleSystem* AddBurst(Scene& scene, Transform* parent, const std::string& name) {
    GameObject* o = scene.CreateObject(name, parent);
    // The emission cone opens about +z: turned to spray upwards.
    o->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->emissionRate = 0;
    return ps;
}

void BuildSparks(Scene& scene, Transform* root, game::FeelEffects& feel) {
    for (int i = 0; i < kSparkSystems; ++i) {
        ParticleSystem* ps = AddBurst(scene, root, "Spark" + std::to_string(i));
        ps->duration = 0.05f;
        ps->burstCount = 14;
        ps->startLifetime = 0.4f;
        ps->startSpeed = 11;
        ps->startSize = 0.6f;
        ps->gravityModifier = 1.6f;
        ps->coneAngle = 70;
        ps->randomSeed = 101 + static_cast<uint32_t>(i);
        feel._sparks.emplace_back(ps);
    }
}

void BuildConfetti(Scene& scene, Transform* root, game::FeelEffects& feel) {
    int i = 0;
    for (Color c : kConfettiColors) {
        ParticleSystem* ps = AddBurst(scene, root, "Confetti" + std::to_string(i));
        ps->duration = 0.4f;
        ps->burstCount = 36;
        ps->emissionRate = 30;
        ps->startLifetime = 1.8f;
        ps->startSpeed = 15;
        ps->startSize = 0.55f;
        ps->startColor = c;
        ps->gravityModifier = 1.1f;
        ps->coneAngle = 38;
        ps->randomSeed = 301 + static_cast<uint32_t>(i++);
        feel._confetti.emplace_back(ps);
    }
}

// World-space labels like the crowd's own count, in gold, that rise from the crowd.
void BuildFloaters(Scene& scene, Transform* root, game::FeelEffects& feel) {
    for (int i = 0; i < kFloaters; ++i) {
        GameObject* holder = scene.CreateObject("GrowthLabel" + std::to_string(i), root);
        auto* canvas = holder->AddComponent<Canvas>();
        canvas->renderMode = Canvas::RenderMode::WorldSpace;
        auto* rect = scene.CreateObject("Text", holder->transform())->AddComponent<RectTransform>();
        rect->SetSizeDelta(tuning::kScoreLabelSize);
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->fontSize = 1.6f;
        text->alignment = TextAnchor::MiddleCenter;
        text->color = kFloaterColor;
        feel._floaters.emplace_back(text);
    }
}

// Gold discs on the HUD that fly from the middle of the screen into the coin counter.
void BuildFlyingCoins(Scene& scene, const Arena& arena, game::FeelEffects& feel) {
    auto* area = scene.CreateObject("FlyingCoins", arena.hud->transform())->AddComponent<RectTransform>();
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    for (int i = 0; i < kFlyingCoins; ++i) {
        auto* r =
            scene.CreateObject("Coin" + std::to_string(i), area->transform())->AddComponent<RectTransform>();
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta({64, 64});
        auto* image = r->gameObject()->AddComponent<Image>();
        image->sprite = "circle";
        image->color = kCoinGold;
        image->raycastTarget = false;
        feel._flyingCoins.emplace_back(r);
    }
    if (auto* coins = scene.FindObjectOfType<game::CoinManager>(true))
        if (Text* counter = coins->_cointText.get())
            feel._coinTarget = counter->GetComponent<RectTransform>();
}
}  // namespace

game::FeelEffects* BuildFeelEffects(Scene& scene, const Arena& arena) {
    // Beside the arena, not in it: the city switches the arena off and still has its moments.
    GameObject* root = scene.CreateObject("Feel");
    auto* feel = root->AddComponent<game::FeelEffects>();
    BuildSparks(scene, root->transform(), *feel);
    BuildConfetti(scene, root->transform(), *feel);
    BuildFloaters(scene, root->transform(), *feel);
    BuildFlyingCoins(scene, arena, *feel);
    feel->_player = arena.playerCrowd->GetComponent<game::CrowdControl>();
    if (arena.camera) feel->_cameraBrain = arena.camera->GetComponent<CameraBrain>();
    return feel;
}

}  // namespace content
