/*
 * Sets up the picture that the drawing tests look at, in two halves joined only by mesh names: one
 * function stores geometry in a mesh library under string keys, the other builds scene objects
 * whose renderers refer to those keys. A caller therefore needs both, with the library of the
 * renderer that will draw the scene. The result holds plain pointers to objects created in the
 * given scene, so it is of use only while they exist.
 */
#include "demo_scene.hpp"

#include <cmath>

#include "engine/render/mesh_data.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace demo {

using namespace eng;

// The swing setting stays in force for later boxes, so the body is built first and remains rigid.
// The legs span heights 0 to 0.5 and hinge at 0.5, where the body begins; sides -1 and 1 make them
// swing in opposite directions.
void AddDemoMeshes(MeshLibrary& meshes) {
    MeshData figure;
    MeshBuilder b(figure);
    b.Box({0, 0.9f, 0}, {0.5f, 0.8f, 0.35f});
    for (float side : {-1.0f, 1.0f}) {
        b.SetSwing(side, 0.5f);
        b.Box({side * 0.13f, 0.25f, 0}, {0.18f, 0.5f, 0.2f});
    }
    figure.shadowRadius = 0.45f;
    meshes.Add("figure", figure);

    // The hat spans heights 1.3 to 1.5, resting on the body's top at 0.9 + 0.4 = 1.3.
    MeshData hat;
    MeshBuilder(hat).Box({0, 1.4f, 0}, {0.3f, 0.2f, 0.3f});
    meshes.Add("hat", hat);

    // A unit square, so the scene's scale of 120 gives a ground 120 units wide.
    MeshData floor;
    MeshBuilder(floor).Ground(-0.5f, -0.5f, 0.5f, 0.5f, 0, 1);
    meshes.Add("floor", floor);
}

DemoScene BuildDemoScene(Scene& scene, const std::vector<Crowd>& crowds) {
    DemoScene demo;
    GameObject* floor = scene.CreateObject("Floor");
    floor->transform()->SetLocalScale({120, 1, 120});
    auto* floorRenderer = floor->AddComponent<MeshRenderer>();
    floorRenderer->mesh = "floor";
    floorRenderer->material.color = Color(0.55f, 0.55f, 0.55f);

    for (const Crowd& c : crowds) {
        // Unit 0 stands on the centre and unit 39 about 5.6 away (0.9 x sqrt 39). The square root
        // keeps the area per unit constant, so a bigger crowd grows wider, not denser.
        for (int i = 0; i < c.units; ++i) {
            // A sunflower spiral packs the units evenly around the centre.
            float r = 0.9f * std::sqrt(static_cast<float>(i)), a = 2.39996f * static_cast<float>(i);
            GameObject* unit = scene.CreateObject("Unit");
            unit->transform()->SetLocalPosition(c.centre + Vec3{r * std::cos(a), 0, r * std::sin(a)});
            auto* animator = unit->AddComponent<Animator>();
            animator->controller = "walk";
            // Both parts are children of the animated node, so one animator poses them together.
            for (const char* mesh : {"figure", "hat"}) {
                auto* part = scene.CreateObject(mesh, unit->transform())->AddComponent<MeshRenderer>();
                part->mesh = mesh;
                part->material.color = c.color;
            }
            // Units are listed crowd after crowd, in the order given.
            demo.units.push_back(unit);
        }
    }

    // At 60 degrees down, a height of 30 meets the ground 30 / tan 60 = 17.3 ahead, so the view
    // centres on the origin.
    GameObject* cam = scene.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 30, -17.3f});
    cam->transform()->SetLocalRotation(Quat::Euler(60, 0, 0));
    demo.camera = cam->AddComponent<Camera>();
    demo.camera->backgroundColor = Color(0.6f, 0.8f, 0.95f);

    GameObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<Canvas>();
    // A rounded panel behind the label (a sliced sprite: its corners stay round when stretched).
    auto* panel = scene.CreateObject("Panel", hud->transform())->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top-left corner, so positions are offsets from it, with
    // negative y going down.
    panel->SetAnchors({0, 1}, {0, 1});
    panel->SetPivot({0, 1});
    panel->SetSizeDelta({250, 64});
    panel->SetAnchoredPosition({4, -8});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->sprite = "rounded";
    panelImage->color = Color(0, 0, 0, 0.35f);
    auto* label = scene.CreateObject("Label", hud->transform())->AddComponent<RectTransform>();
    label->SetAnchors({0, 1}, {0, 1});
    label->SetPivot({0, 1});
    label->SetSizeDelta({300, 60});
    label->SetAnchoredPosition({10, -10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->text = "Crowds: 3";
    text->fontSize = 40;
    // With default anchors the offset counts from the canvas centre; the knob, as a child, counts
    // from the base.
    auto* base = scene.CreateObject("JoystickBase", hud->transform())->AddComponent<RectTransform>();
    base->SetSizeDelta({160, 160});
    base->SetAnchoredPosition({0, -250});
    auto* baseImage = base->gameObject()->AddComponent<Image>();
    baseImage->sprite = "joystick_base";
    baseImage->color = Color(1, 1, 1, 0.5f);
    auto* knob = scene.CreateObject("JoystickKnob", base->transform())->AddComponent<RectTransform>();
    knob->SetSizeDelta({70, 70});
    knob->SetAnchoredPosition({30, 20});
    knob->gameObject()->AddComponent<Image>()->sprite = "joystick_knob";
    return demo;
}

}  // namespace demo
