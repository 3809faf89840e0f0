// The content tests look at scenes as the game builds them: the game's scenes registered on a scene of
// the test's own, with a physics world and the sound channels the builders expect.
#pragma once

#include "content/scenes.hpp"
#include "engine/io/audio.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "game/match/scene_indices.hpp"

namespace content {

/// Registers the game's scenes on scene, with physics and channels on audio, and loads buildIndex.
inline void LoadBuiltScene(eng::Scene& scene, eng::PhysicsWorld& physics, eng::AudioDevice& audio,
                           int buildIndex = game::kGameScene) {
    scene.SetPhysics(&physics);
    GameSettings settings;
    CreateSoundChannels(audio, settings);
    RegisterScenes(scene, settings);
    scene.LoadSceneNow(buildIndex);
}

}  // namespace content
