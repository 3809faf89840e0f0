// The scenes of the build by index: 0 the loading screen, 1 the game scene.
#pragma once

#include "content/arena/arena.hpp"
#include "engine/io/audio.hpp"
#include "engine/scene/scene.hpp"

namespace content {

inline constexpr int kLoadingScene = 0;
inline constexpr int kGameScene = 1;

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
