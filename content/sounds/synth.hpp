// Small building blocks for the game's synthesised sound effects: a mono buffer, oscillators with
// pitch glides, filtered noise, envelopes, and the finishing touches (fades, peak level).
#pragma once

#include <cstdint>
#include <vector>

namespace content {

/// Mono samples at a fixed rate, mixed into by the voices below.
struct SynthBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;

    SynthBuffer(int rate, double seconds);
    /// Sample index of a time in seconds.
    int At(double seconds) const;
};

/// The shape of a tone's oscillator.
enum class Wave { Sine, Triangle };

/// One tone: a wave gliding exponentially from `from` to `to` Hz, shaped by a linear attack and an
/// exponential decay with time constant `decay` seconds, faded out over the last 5 ms of `length`.
struct Tone {
    Wave wave = Wave::Sine;
    double from = 440, to = 440;
    double glide = 0;  ///< seconds of the glide; 0 holds `from`
    double attack = 0.005, decay = 0.1, length = 0.3;
    float gain = 1;
    double vibratoHz = 0, vibratoDepth = 0;  ///< depth as a fraction of the pitch
};

/// Adds a tone starting at `start` seconds.
void AddTone(SynthBuffer& out, double start, const Tone& tone);

/// One noise burst through a resonant band-pass whose centre glides from `from` to `to` Hz; the
/// envelope rises for `attack` seconds and falls back over the rest of `length`.
struct NoiseBurst {
    double from = 500, to = 500;
    double resonance = 2;  ///< the filter's Q
    double attack = 0.01, length = 0.2;
    float gain = 1;
    uint32_t seed = 1;  ///< the noise is the same for the same seed
};

/// Adds a noise burst starting at `start` seconds.
void AddNoise(SynthBuffer& out, double start, const NoiseBurst& burst);

/// The samples played `ratio` times faster: higher in pitch and shorter when ratio > 1.
std::vector<float> Repitched(const std::vector<float>& samples, double ratio);

/// Short linear fades at both ends (no clicks), then scales the buffer so its peak is `peak`.
void Finish(SynthBuffer& out, float peak, double fadeSeconds = 0.003);

}  // namespace content
