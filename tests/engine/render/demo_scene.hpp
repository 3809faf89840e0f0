// A small scene for the renderer's tests: a ground, crowds of simple animated figures in their
// colours, a camera looking down on them and a HUD with a label and a joystick.
#pragma once

#include <vector>

#include "engine/render/library.hpp"
#include "engine/scene/scene.hpp"
#include "engine/view/camera.hpp"

namespace demo {

struct Crowd {
    eng::Vec3 centre;
    eng::Color color;
    int units;
};

struct DemoScene {
    eng::Camera* camera = nullptr;
    std::vector<eng::GameObject*> units;
};

/// "figure" (a box body with swinging legs and a shadow), "hat" (a small box on top) and
/// "floor" (a flat slab); the scene below uses them.
void AddDemoMeshes(eng::MeshLibrary& meshes);

/// Builds the crowds (each unit: an animated node with a figure and a hat under it), a grey
/// floor, a camera 30 up looking down at 60 degrees over the origin, and a HUD canvas: a
/// label on a rounded panel in the top-left corner and a joystick below the middle.
DemoScene BuildDemoScene(eng::Scene& scene, const std::vector<Crowd>& crowds);

}  // namespace demo
