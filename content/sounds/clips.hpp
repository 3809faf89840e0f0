// The game's sound effects, synthesised when the game starts so the repository ships no audio
// files: one clip per effect, named as the effect ("UIClick", "EatEnemy", ...).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/io/audio.hpp"

namespace content {

/// One synthesised clip: mono samples in [-1, 1].
struct SynthClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100;
    /// Further takes (the same sound at other pitches) played in turn after `samples`, so a sound
    /// heard many times a second does not repeat itself exactly.
    std::vector<std::vector<float>> takes;
};

/// The rate every clip is made at.
inline constexpr int kClipSampleRate = 44100;

/// Loudness of the two channels' audio sources. The frequent small pops play on either; the clips
/// themselves carry the balance between effects.
inline constexpr float kMediumVolume = 0.8f;
inline constexpr float kSilentVolume = 0.6f;

/// Playback rates of a varied clip's further takes: a few semitones either side of the original.
inline constexpr double kTakeRatios[] = {1.07, 0.94, 1.13, 0.89};
/// The further takes of a varied clip, one per ratio in kTakeRatios.
std::vector<std::vector<float>> PitchTakes(const std::vector<float>& samples);

/// One clip for every sound effect, in the effects' numeric order; the same every call.
std::vector<SynthClip> SynthesizeClips();
/// The clips of the game's juice (contact pops, the giant's gulp, coin and plot ticks), named as
/// the effects play them.
std::vector<SynthClip> SynthesizeFeelClips();
/// The ambience loop: its name, its peak in the clip and how loud it plays on its channel, low
/// enough that every effect stands well clear above it.
inline constexpr std::string_view kAmbienceClip = "Ambience";
inline constexpr float kAmbiencePeak = 0.5f;
inline constexpr float kAmbienceVolume = 0.06f;
/// The ambience: a seamless loop, played under the effects for the whole run.
SynthClip SynthesizeAmbience();
/// Synthesises every clip and registers each on device under its name, with its takes.
void RegisterClips(eng::AudioDevice& device);

}  // namespace content
