// The city of the game scene: a walled town over the arena's square (where the giant starts, in the
// streets of the old town) and beside it, streets between solid buildings, inhabitants on closed
// routes, building plots in tiers of rising prices with their buildings, the ramp with its screen-edge
// pointer and the finish pad, the giant with its per-skin looks and cells, the city camera and the
// city's HUD with the next-scene panel; and the arena-to-city transition that switches from the arena
// to it. Inactive until the transition.
//
// Meshes used: "house", "tower", "shop", "plot", "ramp", "finish_pad", "tree" (city_meshes.hpp), "wall"
// (arena_meshes.hpp: walls and, as thin slabs, the flat ground), "person_body", "person_head" and the
// skins' head pieces (people.hpp).
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/view/camera.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/city/building_control.hpp"
#include "game/city/character_control.hpp"
#include "game/city/city_ai_control.hpp"
#include "game/city/control_scenes.hpp"
#include "game/city/control_scenes_parts.hpp"
#include "game/city/jump_trigger.hpp"
#include "game/match/ui_functions_links.hpp"

namespace content {

/// The arena's side of the transition (each may be empty: what is missing is left out of it; the
/// public fields of ControlScenes can also be set after the build), and what the city's ramp and
/// continue need of the game scene.
struct CitySettings : game::ControlScenesLinks {
    /// The view the ramp's screen-edge pointer tests against.
    eng::Camera* camera = nullptr;
    /// The next-scene panel's continue closes the screen through it; without one it loads the loading
    /// screen at once.
    game::SceneTransition* sceneTransition = nullptr;
};

/// What the builder made that others wire to (the match controller, the runner's bot, the reward).
/// Valid while the scene lives; keep Refs across frames.
struct CityHandles {
    /// The city's root, inactive until the transition switches it on.
    eng::GameObject* root = nullptr;
    /// Hand it to the match controller (UIFunctions::_controlScenes).
    game::ControlScenes* controlScenes = nullptr;
    game::CharacterControl* giant = nullptr;
    /// The inhabitants, in _allUnits.
    game::CityAIControl* inhabitants = nullptr;
    /// The plots' zones, cheapest first.
    std::vector<game::BuildingControl*> plots;
    game::JumpTrigger* ramp = nullptr;
    eng::Transform* finishPoint = nullptr;
    /// Shown when the giant has landed; holds the continue button.
    eng::GameObject* nextScene = nullptr;
    eng::Button* continueButton = nullptr;
    eng::VirtualCamera* camera = nullptr;
    eng::Joystick* joystick = nullptr;
    /// The city's screen-space canvas.
    eng::GameObject* hud = nullptr;
};

/// Builds the city into scene beside the arena (called while the game scene is being built).
CityHandles BuildCity(eng::Scene& scene, const CitySettings& settings);

}  // namespace content
