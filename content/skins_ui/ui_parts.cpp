/*
 * Creates the scene objects and UI components that the skin screens are composed of. A rectangle
 * comes first, from Element or FullScreen, and AddImage, AddText or AddControl then put components
 * on that same object. AddLabel and SkinPicture combine these steps and add child objects of their
 * own. Nothing is kept between calls; the returned pointers refer to components in the scene.
 */
#include "content/skins_ui/ui_parts.hpp"

#include <utility>

#include "game/match/clicked_ui.hpp"

namespace content::skins_ui {

using namespace eng;

Canvas* OverlayCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    auto* canvas = scene.CreateObject(name)->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    // Halfway between following the width and the height, so neither portrait nor landscape alone
    // sets the scale.
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* Element(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                       Vec2 anchor) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    // Both anchors on one point make the size delta the actual size, whatever the parent measures.
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

RectTransform* FullScreen(Scene& scene, const std::string& name, Transform* parent) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    return r;
}

Image* AddImage(RectTransform* r, Color color, const std::string& sprite, bool raycastTarget) {
    auto* image = r->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = raycastTarget;
    return image;
}

Text* AddText(RectTransform* r, const std::string& text, float fontSize, Color color) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrapping = false;
    t->color = color;
    return t;
}

// The text gets a child object because parent usually holds an image already.
Text* AddLabel(Scene& scene, Transform* parent, const std::string& text, float fontSize, Color color) {
    return AddText(FullScreen(scene, "Label", parent), text, fontSize, color);
}

Button* AddControl(RectTransform* r, Color color, const std::string& sprite, std::function<void()> onClick) {
    AddImage(r, color, sprite, true);
    GameObject* go = r->gameObject();
    auto* sound = go->AddComponent<game::ClickedUI>();
    auto* button = go->AddComponent<Button>();
    // Added before onClick, so the sound is asked for before the action runs, which may hide this
    // very control.
    button->onClick.AddListener([sound = Ref<game::ClickedUI>(sound)] {
        if (game::ClickedUI* s = sound.get()) s->ClickingUI();
    });
    button->onClick.AddListener(std::move(onClick));
    return button;
}

RectTransform* SkinPicture(Scene& scene, const std::string& name, Transform* parent, const Skin& skin,
                           float size, Vec2 position) {
    RectTransform* picture = Element(scene, name, parent, {size, size}, position);
    AddImage(Element(scene, "Body", picture->transform(), {size, size}, {0, 0}), skin.body, "circle");
    // For size 150 the accent is 63 across and sits 45 right and 45 up, overlapping the body's
    // rim.
    const float accent = size * 0.42f;
    AddImage(Element(scene, "Accent", picture->transform(), {accent, accent}, {size * 0.3f, size * 0.3f}),
             skin.accent, "circle");
    return picture;
}

}  // namespace content::skins_ui
