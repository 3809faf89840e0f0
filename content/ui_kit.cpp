/*
 * Screens are assembled here in layers: a canvas first, then rectangles under it from Element or
 * Stretched, then the components that AddImage, AddText and AddControl put on a rectangle's own
 * object. The functions return the component they made, so a caller can adjust it further or pass
 * its rectangle on.
 */
#include "content/ui_kit.hpp"

#include <utility>

#include "game/match/clicked_ui.hpp"

namespace content {

using namespace eng;

Canvas* OverlayCanvas(Scene& scene, const std::string& name, int sortingOrder, Transform* parent) {
    auto* canvas = scene.CreateObject(name, parent)->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Canvas* WorldCanvas(Scene& scene, const std::string& name, Transform* parent, Vec3 position) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    return canvas;
}

RectTransform* Element(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                       Vec2 anchor, Vec2 pivot) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    // Both anchors are the same point, so the size delta is the rectangle's full size whatever the
    // parent measures.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// The anchored position is set as well: a new object sits at its parent's pivot, which may be a
// corner, and the rectangle would keep that offset.
RectTransform* Stretched(Scene& scene, const std::string& name, Transform* parent, Vec2 inset) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    r->SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners, the size delta is the difference from the parent's
    // size: an inset of {10, 20} in a 300 x 100 parent leaves 280 x 60.
    r->SetSizeDelta(-2 * inset);
    r->SetAnchoredPosition({0, 0});
    return r;
}

Image* AddImage(RectTransform* r, Color color, const std::string& sprite, Touches touches) {
    auto* image = r->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = touches == Touches::Catch;
    return image;
}

Text* AddText(RectTransform* r, const std::string& text, float fontSize, Color color, TextAnchor align) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->wrapping = false;
    t->color = color;
    return t;
}

// The text goes on a child of its own, so the parent's object can carry an image or a button.
Text* AddLabel(Scene& scene, Transform* parent, const std::string& text, float fontSize, Color color) {
    return AddText(Stretched(scene, "Label", parent), text, fontSize, color);
}

Button* AddControl(RectTransform* r, Color color, const std::string& sprite, std::function<void()> onClick) {
    AddImage(r, color, sprite, Touches::Catch);
    GameObject* go = r->gameObject();
    auto* sound = go->AddComponent<game::ClickedUI>();
    auto* button = go->AddComponent<Button>();
    // The sound listener is added before the caller's, to run first. It holds a Ref and checks it
    // at each click, so a missing sound component skips only the sound and onClick still runs.
    button->onClick.AddListener([sound = Ref<game::ClickedUI>(sound)] {
        if (game::ClickedUI* s = sound.get()) s->ClickingUI();
    });
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace content
