// The bed under the effects: a soft pad swaying between two chords, so the game is never silent
// between its pops and jingles.
#include <cmath>
#include <numbers>

#include "content/sounds/clips.hpp"
#include "content/sounds/synth.hpp"

namespace content {

namespace {
constexpr double kLoopSeconds = 8;

// Every partial and every swell completes whole cycles in the loop, so its end runs into its start
// without a seam.
double WholeCycles(double hz) { return std::round(hz * kLoopSeconds) / kLoopSeconds; }

struct PadNote {
    double hz;
    bool second;  // in the second chord (F major) rather than the first (C major)
    float gain;
};
constexpr PadNote kNotes[] = {
    {130.81, false, 0.8f}, {196.00, false, 0.6f}, {261.63, false, 0.5f}, {329.63, false, 0.4f},
    {110.00, true, 0.8f},  {174.61, true, 0.6f},  {220.00, true, 0.5f},  {261.63, true, 0.4f},
};
// A slow beat between each note and its twin, a quarter hertz apart: the pad breathes. Each twin
// starts a step further round, so the notes never fade out of their beats all at once.
constexpr double kTwinHz = 0.25;
constexpr double kTwinPhaseStep = 2.4;
}  // namespace

SynthClip SynthesizeAmbience() {
    SynthBuffer b(kClipSampleRate, kLoopSeconds);
    const double twoPi = 2 * std::numbers::pi;
    for (size_t i = 0; i < b.samples.size(); ++i) {
        const double t = static_cast<double>(i) / b.sampleRate;
        // The first chord fills the start and end of the loop, the second its middle.
        const double first = 0.5 + 0.5 * std::cos(twoPi * t / kLoopSeconds);
        double v = 0;
        double twinPhase = 0;
        for (const PadNote& n : kNotes) {
            twinPhase += kTwinPhaseStep;
            const double hz = WholeCycles(n.hz);
            const double level = n.gain * (n.second ? 1 - first : first);
            // A touch of the octave above softens the sine towards a reed.
            v += level * (std::sin(twoPi * hz * t) + std::sin(twoPi * (hz + kTwinHz) * t + twinPhase) +
                          0.2 * std::sin(twoPi * 2 * hz * t));
        }
        b.samples[i] = static_cast<float>(v);
    }
    float peak = 0;
    for (float s : b.samples) peak = std::max(peak, std::abs(s));
    // No fades: they would be heard at every turn of the loop.
    for (float& s : b.samples) s *= kAmbiencePeak / peak;
    return {std::string(kAmbienceClip), std::move(b.samples), kClipSampleRate, {}};
}

}  // namespace content
