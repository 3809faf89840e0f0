// The juice of the game scene, authored: the contact sparks, the win confetti, the floating "+N"
// labels and the coins that fly to the counter, wired to the effects component.
#pragma once

#include "content/arena/arena.hpp"
#include "engine/scene/scene.hpp"
#include "game/feel/feel_effects.hpp"

namespace content {

/// Builds the effects for the arena (called after the arena is built).
game::FeelEffects* BuildFeelEffects(eng::Scene& scene, const Arena& arena);

}  // namespace content
