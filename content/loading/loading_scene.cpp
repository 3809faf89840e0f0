#include "content/loading/loading_scene.hpp"

#include <string>

#include "content/ui_kit.hpp"
#include "game/match/loading_bar.hpp"
#include "game/publisher/qv_manager.hpp"

namespace content {

using namespace eng;

namespace {

// Both screens share the backdrop colour, so the closing transition runs into the loading screen
// without a seam; the web page's loading state, which hands over to this screen, and the game's
// icon share it too.
constexpr Color kBackdrop = Color::Rgb(43, 29, 79);
constexpr Color kBarFrame = Color::Rgb(24, 16, 44);
constexpr Color kBarFill = Color::Rgb(255, 196, 64);
constexpr Color kTitle = Color::Rgb(255, 255, 255);

// Loading screen layout in reference pixels (1080 x 1920 portrait).
constexpr float kTitleFontSize = 160;
constexpr Vec2 kTitleSize{1000, 240}, kTitlePos{0, 260};
constexpr Vec2 kBarSize{720, 56}, kBarPos{0, -420};
constexpr float kBarInset = 8;

// The transition's backdrop is a frame around a square window: the window is kWindow units wide at
// scale 1, so it is 60 px closed (scale 50) and 2400 px open (scale 2000), wider than any screen;
// the frame reaches kFrame units beyond the window, enough to cover the screen while closed.
constexpr float kWindow = 1.2f;
constexpr float kFrame = 40;
// Draws above the HUD and every other canvas of the game scene.
constexpr int kTransitionSortingOrder = 100;

// Made once per run; the manager keeps itself across scene loads.
void BuildPublisherManager(Scene& scene) {
    if (game::QVManager::instance) return;
    GameObject* resource = scene.CreateTemplate("QVManager");
    resource->AddComponent<game::QVManager>();
    scene.Instantiate(resource);
}

}  // namespace

void BuildLoadingScene(Scene& scene) {
    BuildPublisherManager(scene);

    Transform* root = OverlayCanvas(scene, "LoadingCanvas", 0)->transform();
    AddImage(Stretched(scene, "Backdrop", root), kBackdrop);

    AddText(Element(scene, "Title", root, kTitleSize, kTitlePos), "THRONG", kTitleFontSize, kTitle);

    RectTransform* frame = Element(scene, "LoadingBarFrame", root, kBarSize, kBarPos);
    AddImage(frame, kBarFrame, "rounded");
    RectTransform* fillRect = Stretched(scene, "LoadingBarFill", frame->transform(), {kBarInset, kBarInset});
    Image* fill = AddImage(fillRect, kBarFill, "rounded");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->SetFillAmount(0);
    // The bar is the screen's own animation: it fills over the hold, whatever the load does.
    Ref<Image> fillRef(fill);
    scene.tweens()
        .To(fill, {0, 0, 0, 0}, {1, 0, 0, 0}, game::LoadingBar::kHoldTime,
            [fillRef](const TweenValue& v) {
                if (Image* f = fillRef.get()) f->SetFillAmount(v[0]);
            })
        .SetEase(Ease::Linear);

    scene.CreateObject("LoadingBar")->AddComponent<game::LoadingBar>();
}

game::SceneUI* BuildSceneTransition(Scene& scene) {
    Canvas* canvas = OverlayCanvas(scene, "SceneTransition", kTransitionSortingOrder);
    Transform* root = canvas->transform();

    // Authored closed and covering, so the scene's first frame, drawn before anything starts,
    // shows no flash of the arena.
    RectTransform* background = Element(scene, "Background", root, {kWindow, kWindow}, {0, 0});
    const float edge = kWindow / 2 + kFrame / 2;
    const float span = kWindow + 2 * kFrame;
    // The frame and the finish backdrop swallow taps while they cover the screen.
    auto frame = [&](const char* name, Vec2 size, Vec2 position) {
        AddImage(Element(scene, name, background->transform(), size, position), kBackdrop, {},
                 Touches::Catch);
    };
    frame("Top", {span, kFrame}, {0, edge});
    frame("Bottom", {span, kFrame}, {0, -edge});
    frame("Left", {kFrame, kWindow}, {-edge, 0});
    frame("Right", {kFrame, kWindow}, {edge, 0});
    RectTransform* finish = Stretched(scene, "FinishBackground", root);
    AddImage(finish, kBackdrop, {}, Touches::Catch);

    auto* sceneUI = canvas->gameObject()->AddComponent<game::SceneUI>();
    sceneUI->_background = background->gameObject();
    sceneUI->_finishBackground = finish->gameObject();
    const float closed = sceneUI->scaleSecond();
    background->transform()->SetLocalScale({closed, closed, closed});
    return sceneUI;
}

}  // namespace content
