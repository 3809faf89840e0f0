// The game's sound effects, synthesised when the game starts so the repository ships no audio
// files: one clip per effect, named as the effect ("UIClick", "EatEnemy", ...).
#pragma once

#include <string>
#include <vector>

#include "engine/io/audio.hpp"

namespace content {

/// One synthesised clip: mono samples in [-1, 1].
struct SynthClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
};

/// The rate every clip is made at.
inline constexpr int kClipSampleRate = 44100;

/// Loudness of the two channels' audio sources. The frequent small pops play on either; the clips
/// themselves carry the balance between effects.
inline constexpr float kMediumVolume = 0.8f;
inline constexpr float kSilentVolume = 0.6f;

/// One clip for every sound effect, in the effects' numeric order; the same every call.
std::vector<SynthClip> SynthesizeClips();
/// Synthesises the clips and registers each on device under its effect's name.
void RegisterClips(eng::AudioDevice& device);

}  // namespace content
