// The arena of the game scene: ground and walls, the player's crowd and the AI crowds with their
// rosters, the arena camera rig with the minimap camera and the floating score, and the HUD.
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/view/camera.hpp"
#include "engine/view/virtual_camera.hpp"

namespace content {

struct ArenaSettings {
    /// --stress CxU: C crowds (the player's and C - 1 AI crowds) of U units each; 0 keeps the
    /// authored start sizes.
    int stressCrowds = 0;
    int stressUnits = 0;
};

/// What the arena builder made that others wire to (the match controller, the runner).
struct Arena {
    std::vector<eng::GameObject*> unitTemplates;  // per skin index
    eng::GameObject* playerCrowd = nullptr;       // the node tagged "MainCrowd"
    std::vector<eng::GameObject*> aiCrowds;       // their crowd nodes
    eng::GameObject* hud = nullptr;               // the screen-space canvas
    eng::GameObject* cameraRig = nullptr;         // the node the arena camera moves
    eng::VirtualCamera* arenaCamera = nullptr;    // the rig's virtual camera
    eng::GameObject* aiScores = nullptr;          // holder of the AI crowds' count labels
    std::vector<eng::GameObject*> playOnly;       // shown only while playing: joystick, kill counter
    std::vector<eng::GameObject*> untilFinish;    // on the start panel and in play: the player's count
    eng::GameObject* root = nullptr;              // everything of the arena the city switches off
    eng::Transform* food = nullptr;               // the food spawner's node
    eng::Camera* camera = nullptr;                // the main camera (arena and city)
};

/// Builds the arena into scene (called while the game scene is being built).
Arena BuildArena(eng::Scene& scene, const ArenaSettings& settings);

}  // namespace content
