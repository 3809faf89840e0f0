/*
 * Builds the city's labels and its screen HUD from a few small helpers that make a rectangle, then
 * put an image or a text on it. World labels each get their own world-space canvas, with sizes in
 * the parent's local units; the HUD has one screen-space canvas measured in reference pixels. The
 * builders set only the starting state, such as zero texts, an empty bar and a hidden arrow and
 * panel, and return pointers through which other code updates them.
 */
#include "content/city/city_parts.hpp"
#include "content/tuning.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"

namespace content::city {

using namespace eng;

namespace {
const Color kBacking(0, 0, 0, 0.45f);

// Both anchors are the same point, so size is the rectangle's real size and position its offset
// from that point, by default the parent's middle. A rectangle that should stretch needs its
// anchors set again afterwards.
RectTransform* Rect(Scene& scene, const std::string& name, Transform* parent, Vec2 size, Vec2 position,
                    Vec2 anchor = {0.5f, 0.5f}) {
    auto* r = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}

// Touches are off unless asked for, so decorative images don't block what lies beneath them.
Image* AddImage(RectTransform* r, const std::string& sprite, Color color, bool catchesTouches = false) {
    auto* image = r->gameObject()->AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = catchesTouches;
    return image;
}

Text* AddText(RectTransform* r, const std::string& text, float fontSize) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrapping = false;
    t->color = Color::white();
    return t;
}

Canvas* WorldCanvas(Scene& scene, Transform* parent, const std::string& name, Vec3 position) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    auto* canvas = o->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    return canvas;
}
}  // namespace

// The returned node is the canvas itself, so moving, scaling or turning it carries backing and
// text together.
WorldLabel BuildWorldLabel(Scene& scene, Transform* parent, const std::string& name, Vec3 position, Vec2 size,
                           float fontSize) {
    Canvas* canvas = WorldCanvas(scene, parent, name, position);
    AddImage(Rect(scene, "Back", canvas->transform(), size, {}), "rounded", kBacking);
    Text* text = AddText(Rect(scene, "Score", canvas->transform(), size, {}), "0", fontSize);
    return {canvas->transform(), text};
}

// The rows fit inside the 5.4 high backing, which spans -2.7 to 2.7: the amount takes 0.3 to 2.3,
// the bar -0.9 to -0.1 and the percentage -2.5 to -1.1. Check these spans when changing a size or
// an offset.
PlotLabel BuildPlotLabel(Scene& scene, Transform* parent, Vec3 position) {
    Canvas* canvas = WorldCanvas(scene, parent, "Label", position);
    canvas->transform()->SetLocalRotation(Quat::Euler(58, 0, 0));  // faces the city camera
    Transform* t = canvas->transform();
    AddImage(Rect(scene, "Back", t, {10, 5.4f}, {}), "rounded", kBacking);
    PlotLabel label;
    label.received = AddText(Rect(scene, "Received", t, {10, 2}, {0, 1.3f}), "0/0", 1.6f);
    AddImage(Rect(scene, "Track", t, {8, 0.8f}, {0, -0.5f}), "rounded", Color(1, 1, 1, 0.25f));
    // Same size and place as the track, so the track shows where the bar is not yet filled: an
    // amount of 0.25 covers 2 of the 8 units. Keep the two rectangles equal.
    label.progress =
        AddImage(Rect(scene, "Progress", t, {8, 0.8f}, {0, -0.5f}), "rounded", Color::Rgb(120, 220, 90));
    label.progress->type = Image::Type::Filled;
    label.progress->fillMethod = Image::FillMethod::Horizontal;
    label.progress->SetFillAmount(0);
    label.percent = AddText(Rect(scene, "Percent", t, {10, 1.4f}, {0, -1.8f}), "0%", 1.1f);
    return label;
}

CityHud BuildCityHud(Scene& scene, Transform* parent) {
    CityHud hud;
    hud.root = scene.CreateObject("CityHUD", parent);
    auto* canvas = hud.root->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    // Halfway between matching width and height, so neither alone decides the scale on screens of
    // another shape than 1080 by 1920.
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = 1;
    // Takes over the pointer once the arena's HUD, with its event system, has gone.
    hud.root->AddComponent<EventSystem>();
    Transform* root = hud.root->transform();

    // The city's own floating joystick over the whole screen, like the arena's.
    auto* area = scene.CreateObject("Joystick", root)->AddComponent<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the area exactly as large as the
    // canvas at any resolution.
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    RectTransform* base =
        Rect(scene, "Base", area->transform(), {tuning::kJoystickBaseSize, tuning::kJoystickBaseSize}, {});
    AddImage(base, "joystick_base", Color(1, 1, 1, 0.35f));
    // The knob is a child of the base, so it travels along when the base moves, and its own offset
    // is measured from the base's centre.
    RectTransform* knob =
        Rect(scene, "Knob", base->transform(), {tuning::kJoystickKnobSize, tuning::kJoystickKnobSize}, {});
    AddImage(knob, "joystick_knob", Color(1, 1, 1, 0.8f));
    hud.joystick = area->gameObject()->AddComponent<Joystick>();
    hud.joystick->background = base;
    hud.joystick->handle = knob;
    hud.joystick->radius = tuning::kJoystickRadius;

    // The ramp's arrow, above the giant in the middle of the screen; its pointer shows and turns it.
    hud.rampArrow = Rect(scene, "RampArrow", root, {150, 80}, {0, 330});
    AddImage(hud.rampArrow, "arrow", Color::Rgb(255, 215, 60));
    hud.rampArrow->gameObject()->SetActive(false);

    // Shown once the giant has landed: the giant can still walk under it; only the button takes touches.
    RectTransform* panel = Rect(scene, "NextScene", root, {0, 0}, {});
    // Replaces the middle anchors set by Rect; with the size still zero, the panel now covers the
    // whole canvas.
    panel->SetAnchors({0, 0}, {1, 1});
    AddImage(panel, "", Color(0, 0, 0, 0.35f));
    AddText(Rect(scene, "Title", panel->transform(), {1000, 200}, {0, 320}), "City complete!", 96);
    // Measured from the middle: at the reference height of 1920 the button's lower edge is at
    // -725, 235 above the bottom of the screen.
    RectTransform* button = Rect(scene, "Continue", panel->transform(), {560, 170}, {0, -640});
    AddImage(button, "rounded", Color::Rgb(90, 200, 90), true);
    AddText(Rect(scene, "Label", button->transform(), {560, 170}, {}), "CONTINUE", 70);
    hud.continueButton = button->gameObject()->AddComponent<Button>();
    hud.nextScene = panel->gameObject();
    // Hides title and button along with the panel, so switching on this one object shows the whole
    // screen.
    hud.nextScene->SetActive(false);
    return hud;
}

}  // namespace content::city
