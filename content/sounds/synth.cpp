/*
 * Sound effects are built by mixing: AddTone and AddNoise add onto what the buffer already holds,
 * so overlapping voices sum and may pass full scale. Finish belongs after the last voice, because
 * it fades the ends and sets the level from the whole mix. Repitched works apart from the buffer,
 * returning a new vector.
 */
#include "content/sounds/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// Every tone ends with this short fade, so a note cut mid-decay does not click.
constexpr double kRelease = 0.005;

// Phase counts cycles, not radians, and its whole part is dropped. The triangle runs from -1 at p
// = 0 through 0 at 0.25 to 1 at 0.5.
double Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 1 - 4 * std::abs(p - 0.5);
    }
    return 0;
}

// Exponential glide: equal musical steps per unit of time, as a pitch bend sounds.
double Pitch(double from, double to, double glide, double t) {
    if (glide <= 0 || t >= glide) return glide <= 0 ? from : to;
    // Halfway through a glide from 440 to 880 Hz this gives about 622 Hz, not 660; both ends must
    // be above zero.
    return from * std::pow(to / from, t / glide);
}

// xorshift32: the clips must not draw from the game's seeded random stream.
float NextNoise(uint32_t& state) {
    // State must not be zero: shifts and xors would keep it there and every sample would be -1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}
}  // namespace

SynthBuffer::SynthBuffer(int rate, double seconds)
    : sampleRate(rate), samples(static_cast<size_t>(std::ceil(seconds * rate)), 0.0f) {}

int SynthBuffer::At(double seconds) const { return static_cast<int>(std::lround(seconds * sampleRate)); }

void AddTone(SynthBuffer& out, double start, const Tone& tone) {
    const double dt = 1.0 / out.sampleRate;
    const int first = out.At(start);
    // A voice reaching past the buffer is cut; one starting beyond the end gets a negative count
    // and adds nothing.
    const int count = std::min(out.At(tone.length), static_cast<int>(out.samples.size()) - first);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = i * dt;
        double f = Pitch(tone.from, tone.to, tone.glide, t);
        if (tone.vibratoHz > 0) f *= 1 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        const double rise = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
        const double fall = std::exp(-std::max(0.0, t - tone.attack) / tone.decay);
        const double release = std::min(1.0, (tone.length - t) / kRelease);
        out.samples[static_cast<size_t>(first + i)] +=
            static_cast<float>(tone.gain * rise * fall * release * Oscillator(tone.wave, phase));
        // Summing the pitch step by step keeps the wave continuous while glide and vibrato change
        // f.
        phase += f * dt;
    }
}

void AddNoise(SynthBuffer& out, double start, const NoiseBurst& burst) {
    const double dt = 1.0 / out.sampleRate;
    const int first = out.At(start);
    const int count = std::min(out.At(burst.length), static_cast<int>(out.samples.size()) - first);
    uint32_t state = burst.seed ? burst.seed : 1;
    // Chamberlin state-variable filter, band-pass output.
    double low = 0, band = 0;
    const double damping = 1 / burst.resonance;
    for (int i = 0; i < count; ++i) {
        const double t = i * dt;
        const double centre = Pitch(burst.from, burst.to, burst.length, t);
        // The cap holds the centre to 0.16 of the sample rate, 7056 Hz at 44100, so f stays below
        // 1 and the filter stable.
        const double f = 2 * std::sin(std::numbers::pi * std::min(centre * dt, 0.16));
        const double in = NextNoise(state);
        low += f * band;
        const double high = in - low - damping * band;
        band += f * high;
        const double envelope = t < burst.attack
                                    ? t / burst.attack
                                    : std::max(0.0, 1 - (t - burst.attack) / (burst.length - burst.attack));
        out.samples[static_cast<size_t>(first + i)] += static_cast<float>(burst.gain * envelope * band);
    }
}

void Finish(SynthBuffer& out, float peak, double fadeSeconds) {
    auto& s = out.samples;
    // Capped at half the buffer so the two ramps do not overlap in a short clip.
    const size_t fade = std::min(s.size() / 2, static_cast<size_t>(out.At(fadeSeconds)));
    for (size_t i = 0; i < fade; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    // Measured after the fades; a silent buffer is skipped, which avoids dividing by zero.
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

std::vector<float> Repitched(const std::vector<float>& samples, double ratio) {
    if (samples.empty() || ratio <= 0) return samples;
    // Five samples at ratio 2 give 4 / 2 + 1 = 3, read at 0, 2 and 4. An empty input has to return
    // above, as size() - 1 would wrap.
    const size_t n = static_cast<size_t>(static_cast<double>(samples.size() - 1) / ratio) + 1;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) {
        // Linear interpolation between the two nearest source samples.
        const double at = static_cast<double>(i) * ratio;
        const size_t k = static_cast<size_t>(at);
        const double f = at - static_cast<double>(k);
        const float next = k + 1 < samples.size() ? samples[k + 1] : samples[k];
        out[i] = static_cast<float>(samples[k] * (1 - f) + next * f);
    }
    return out;
}

}  // namespace content
