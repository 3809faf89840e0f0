// The scenes of the build, registered under the indices in game/match/scene_indices.hpp.
#pragma once

#include "content/arena/arena.hpp"
#include "engine/io/audio.hpp"
#include "engine/scene/scene.hpp"

namespace content {

struct GameSettings {
    ArenaSettings arena;
    /// The two sound channels, made once per run on the audio device (see CreateSoundChannels).
    eng::AudioSourceId medium, silent;
};

/// Registers the synthesised clips on device and makes the two channels the sound service uses.
void CreateSoundChannels(eng::AudioDevice& device, GameSettings& settings);

/// Registers every scene of the build with the scene manager.
void RegisterScenes(eng::Scene& scene, const GameSettings& settings);

}  // namespace content
