// The scenes of the build by index: 0 the loading screen, 1 the game scene.
#pragma once

#include "content/arena/arena.hpp"
#include "engine/scene/scene.hpp"

namespace content {

inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;

struct GameSettings {
    ArenaSettings arena;
};

/// Registers every scene of the build with the scene manager.
void RegisterScenes(eng::Scene& scene, const GameSettings& settings);

}  // namespace content
