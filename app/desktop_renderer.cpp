/*
 * Builds the renderer with the game's meshes and sprites, and runs the step that windowed and
 * headless play share: simulate, then prepare the picture, timing each part separately.
 */
#include "app/desktop_renderer.hpp"

#include <chrono>
#include <ctime>

#include "app/session.hpp"
#include "content/meshes/meshes.hpp"
#include "content/ui_sprites.hpp"
#include "game/match/scene_indices.hpp"

namespace app {

namespace {
double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

double ProcessCpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::unique_ptr<eng::Renderer> MakeGameRenderer() {
    auto renderer = std::make_unique<eng::Renderer>();
    content::AddMeshes(renderer->meshes());
    content::AddUiSprites(renderer->atlas());
    return renderer;
}

const eng::RenderFrame& PlayAndPrepare(Session& session, eng::Renderer& renderer, float dt, eng::Vec2 size,
                                       eng::FrameStats* stats) {
    // Read before the frame runs, since the frame may change scene: one that starts on the loading
    // screen and ends in the game is not recorded.
    const bool inGame = session.scene().activeSceneIndex() == game::kGameScene;
    auto start = std::chrono::steady_clock::now();
    session.Frame(dt);
    auto simulated = std::chrono::steady_clock::now();
    const eng::RenderFrame& frame = renderer.Prepare(session.scene(), size);
    auto prepared = std::chrono::steady_clock::now();
    // Preparing counts from the end of the simulation, so the two times do not overlap.
    if (stats && inGame) stats->Add(Ms(simulated - start), Ms(prepared - simulated), frame.DrawCalls());
    return frame;
}

}  // namespace app
