// The loading screen (build index 0), through which every game starts, and the game scene's screen
// transition that opens the scene and closes it before the next game loads.
#pragma once

#include "engine/scene/scene.hpp"
#include "game/match/scene_ui.hpp"

namespace content {

/// Builds the loading screen: backdrop, title, a bar that fills while the screen holds, the loader
/// that switches to the game scene after the hold, and, on the first build of a run, the publisher
/// manager that then lives across scene loads.
void BuildLoadingScene(eng::Scene& scene);

/// Builds the screen transition on a canvas of its own that draws above every other; the returned
/// component goes into the match controller's _sceneUI.
game::SceneUI* BuildSceneTransition(eng::Scene& scene);

}  // namespace content
