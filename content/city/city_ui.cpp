#include "content/city/city_parts.hpp"
#include "content/tuning.hpp"
#include "content/ui_kit.hpp"
#include "engine/ui/event_system.hpp"

namespace content::city {

using namespace eng;

namespace {
const Color kBacking(0, 0, 0, 0.45f);
}  // namespace

WorldLabel BuildWorldLabel(Scene& scene, Transform* parent, const std::string& name, Vec3 position, Vec2 size,
                           float fontSize) {
    Canvas* canvas = WorldCanvas(scene, name, parent, position);
    RectTransform* back = Element(scene, "Back", canvas->transform(), size, {});
    AddImage(back, kBacking, "rounded");
    Text* text = AddText(Element(scene, "Score", canvas->transform(), size, {}), "0", fontSize);
    return {canvas->transform(), text, back};
}

PlotLabel BuildPlotLabel(Scene& scene, Transform* parent, Vec3 position) {
    Canvas* canvas = WorldCanvas(scene, "Label", parent, position);
    canvas->transform()->SetLocalRotation(Quat::Euler(58, 0, 0));  // faces the city camera
    Transform* t = canvas->transform();
    // Sized to read from the city camera's height: the percentage as big as the figures.
    PlotLabel label;
    label.back = Element(scene, "Back", t, {13, 8}, {});
    AddImage(label.back, kBacking, "rounded");
    label.received = AddText(Element(scene, "Received", t, {13, 3}, {0, 2}), "0/0", 2.4f);
    AddImage(Element(scene, "Track", t, {11, 1.2f}, {0, -0.5f}), Color(1, 1, 1, 0.25f), "rounded");
    label.progress =
        AddImage(Element(scene, "Progress", t, {11, 1.2f}, {0, -0.5f}), Color::Rgb(120, 220, 90), "rounded");
    label.progress->type = Image::Type::Filled;
    label.progress->fillMethod = Image::FillMethod::Horizontal;
    label.progress->SetFillAmount(0);
    label.percent = AddText(Element(scene, "Percent", t, {13, 2.6f}, {0, -2.6f}), "0%", 2.2f);
    return label;
}

CityHud BuildCityHud(Scene& scene, Transform* parent) {
    CityHud hud;
    hud.root = OverlayCanvas(scene, "CityHUD", 1, parent)->gameObject();
    // Takes over the pointer once the arena's HUD, with its event system, has gone.
    hud.root->AddComponent<EventSystem>();
    Transform* root = hud.root->transform();

    // The city's own floating joystick over the whole screen, like the arena's.
    RectTransform* area = Stretched(scene, "Joystick", root);
    RectTransform* base =
        Element(scene, "Base", area->transform(), {tuning::kJoystickBaseSize, tuning::kJoystickBaseSize}, {});
    AddImage(base, Color(1, 1, 1, 0.35f), "joystick_base");
    RectTransform* knob =
        Element(scene, "Knob", base->transform(), {tuning::kJoystickKnobSize, tuning::kJoystickKnobSize}, {});
    AddImage(knob, Color(1, 1, 1, 0.8f), "joystick_knob");
    hud.joystick = area->gameObject()->AddComponent<Joystick>();
    hud.joystick->background = base;
    hud.joystick->handle = knob;
    hud.joystick->radius = tuning::kJoystickRadius;

    // The ramp's arrow, above the giant in the middle of the screen; its pointer shows it and turns its
    // +x axis at the ramp. The arrow's picture has its tip at the top, so it lies turned a quarter to
    // the right, tip along that axis.
    hud.rampArrow = Element(scene, "RampArrow", root, {80, 150}, {0, 330});
    RectTransform* picture = Element(scene, "Picture", hud.rampArrow->transform(), {150, 80});
    picture->transform()->SetLocalEulerAngles({0, 0, -90});
    AddImage(picture, Color::Rgb(255, 215, 60), "arrow");
    hud.rampArrow->gameObject()->SetActive(false);

    // Shown once the giant has landed: the giant can still walk under it; only the button takes touches.
    RectTransform* panel = Stretched(scene, "NextScene", root);
    AddImage(panel, Color(0, 0, 0, 0.35f));
    AddText(Element(scene, "Title", panel->transform(), {1000, 200}, {0, 320}), "City complete!", 96);
    RectTransform* button = Element(scene, "Continue", panel->transform(), {560, 170}, {0, -640});
    AddImage(button, Color::Rgb(90, 200, 90), "rounded", Touches::Catch);
    AddText(Element(scene, "Label", button->transform(), {560, 170}, {}), "CONTINUE", 70);
    hud.continueButton = button->gameObject()->AddComponent<Button>();
    hud.nextScene = panel->gameObject();
    hud.nextScene->SetActive(false);
    return hud;
}

}  // namespace content::city
