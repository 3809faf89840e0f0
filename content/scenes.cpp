#include "content/scenes.hpp"

namespace content {

void RegisterScenes(eng::Scene& scene, const GameSettings& settings) {
    scene.RegisterScene(kGameScene, [settings](eng::Scene& s) { BuildArena(s, settings.arena); });
}

}  // namespace content
