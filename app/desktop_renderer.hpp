// The game's renderer (the engine renderer with the content's meshes and the arena's light) and
// the frame step every program with pictures or --stats shares.
#pragma once

#include <memory>

#include "engine/render/frame_stats.hpp"
#include "engine/render/renderer.hpp"

namespace app {

class Session;

/// Milliseconds of CPU every thread of the process has used so far.
double ProcessCpuMs();

/// A renderer holding every mesh of the game.
std::unique_ptr<eng::Renderer> MakeGameRenderer();

/// Runs one frame of session (dt seconds) and prepares its picture for a target of size pixels;
/// with stats, records the milliseconds of both and the frame's draw calls when the frame is one
/// of the game scene's (the loading screen's would only flatter the figures).
const eng::RenderFrame& PlayAndPrepare(Session& session, eng::Renderer& renderer, float dt, eng::Vec2 size,
                                       eng::FrameStats* stats);

}  // namespace app
