#include "content/feel/feel_content.hpp"

#include <iterator>
#include <string>

#include "content/tuning.hpp"
#include "content/ui_kit.hpp"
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
constexpr int kConfettiPieces = 110;
constexpr int kConfettiSortingOrder = 5;
// In the UI's reference pixels: most pieces are squares, every third a longer strip.
constexpr Vec2 kConfettiSquare{36, 36}, kConfettiStrip{26, 58};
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

// Paper pieces on a canvas of their own above the HUD and its finish panel (under the shop, the
// reward and the scene transition), so the win's confetti falls in front of the banner.
void BuildConfetti(Scene& scene, game::FeelEffects& feel) {
    Transform* root = OverlayCanvas(scene, "Confetti", kConfettiSortingOrder)->transform();
    RectTransform* area = Stretched(scene, "Area", root);
    for (int i = 0; i < kConfettiPieces; ++i) {
        const Vec2 size = i % 3 == 0 ? kConfettiStrip : kConfettiSquare;
        RectTransform* piece = Element(scene, "Piece" + std::to_string(i), area->transform(), size);
        AddImage(piece, kConfettiColors[static_cast<size_t>(i) % std::size(kConfettiColors)]);
        feel._confetti.emplace_back(piece);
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
    BuildConfetti(scene, *feel);
    BuildFloaters(scene, root->transform(), *feel);
    BuildFlyingCoins(scene, arena, *feel);
    feel->_player = arena.playerCrowd->GetComponent<game::CrowdControl>();
    if (arena.camera) feel->_cameraBrain = arena.camera->GetComponent<CameraBrain>();
    return feel;
}

}  // namespace content
