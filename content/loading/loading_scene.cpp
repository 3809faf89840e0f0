#include "content/loading/loading_scene.hpp"

#include <string>

#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/match/loading_bar.hpp"
#include "game/publisher/qv_manager.hpp"

namespace content {

using namespace eng;

namespace {

// Both screens share the backdrop colour, so the closing transition runs into the loading screen
// without a seam.
constexpr Color kBackdrop = Color::Rgb(34, 36, 58);
constexpr Color kBarFrame = Color::Rgb(16, 17, 30);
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

Canvas* OverlayCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject* root = scene.CreateObject(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* Element(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Vec2 position) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

RectTransform* FullScreen(Scene& scene, const std::string& name, Transform* parent) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return r;
}

Image* AddImage(RectTransform* r, Color color, const std::string& sprite = {}) {
    auto* image = r->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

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
    AddImage(FullScreen(scene, "Backdrop", root), kBackdrop);

    auto* title = Element(scene, "Title", root, kTitleSize, kTitlePos)->gameObject()->AddComponent<Text>();
    title->text = "Throng";
    title->fontSize = kTitleFontSize;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = kTitle;

    RectTransform* frame = Element(scene, "LoadingBarFrame", root, kBarSize, kBarPos);
    AddImage(frame, kBarFrame, "rounded");
    RectTransform* fillRect = FullScreen(scene, "LoadingBarFill", frame->transform());
    fillRect->SetSizeDelta({-2 * kBarInset, -2 * kBarInset});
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
    AddImage(Element(scene, "Top", background->transform(), {span, kFrame}, {0, edge}), kBackdrop);
    AddImage(Element(scene, "Bottom", background->transform(), {span, kFrame}, {0, -edge}), kBackdrop);
    AddImage(Element(scene, "Left", background->transform(), {kFrame, kWindow}, {-edge, 0}), kBackdrop);
    AddImage(Element(scene, "Right", background->transform(), {kFrame, kWindow}, {edge, 0}), kBackdrop);
    RectTransform* finish = FullScreen(scene, "FinishBackground", root);
    AddImage(finish, kBackdrop);

    auto* sceneUI = canvas->gameObject()->AddComponent<game::SceneUI>();
    sceneUI->_background = background->gameObject();
    sceneUI->_finishBackground = finish->gameObject();
    const float closed = sceneUI->scaleSecond();
    background->transform()->SetLocalScale({closed, closed, closed});
    return sceneUI;
}

}  // namespace content
