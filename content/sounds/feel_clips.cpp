// The juice's clips: what a contact, the giant's bite, a coin landing and a plot filling sound like.
#include <cmath>
#include <string>

#include "content/sounds/clips.hpp"
#include "content/sounds/synth.hpp"
#include "game/feel/feel_effects.hpp"

namespace content {

namespace {
constexpr int kRate = kClipSampleRate;

// Two crowds bump: a short knock with a rising pop on top, light enough to hear many times.
SynthBuffer ContactPop() {
    SynthBuffer b(kRate, 0.08);
    AddTone(b, 0,
            {.wave = Wave::Triangle,
             .from = 520,
             .to = 980,
             .glide = 0.03,
             .attack = 0.001,
             .decay = 0.022,
             .length = 0.08});
    AddNoise(b, 0,
             {.from = 2200,
              .to = 1400,
              .resonance = 2,
              .attack = 0.0005,
              .length = 0.012,
              .gain = 0.5f,
              .seed = 21});
    Finish(b, 0.6f);
    return b;
}

// The giant bites: a low gulp that drops, with a wet smack at its start.
SynthBuffer Gulp() {
    SynthBuffer b(kRate, 0.22);
    AddTone(b, 0, {.from = 320, .to = 110, .glide = 0.14, .attack = 0.004, .decay = 0.07, .length = 0.22});
    AddTone(
        b, 0.05,
        {.from = 180, .to = 90, .glide = 0.1, .attack = 0.01, .decay = 0.05, .length = 0.16, .gain = 0.5f});
    AddNoise(b, 0,
             {.from = 900,
              .to = 400,
              .resonance = 1.2,
              .attack = 0.002,
              .length = 0.04,
              .gain = 0.7f,
              .seed = 33});
    Finish(b, 0.55f);
    return b;
}

// A coin lands in the counter: a short bright two-partial ding.
SynthBuffer CoinTick() {
    SynthBuffer b(kRate, 0.16);
    AddTone(b, 0, {.from = 1760, .to = 1760, .attack = 0.001, .decay = 0.05, .length = 0.16});
    AddTone(b, 0.03,
            {.from = 2637, .to = 2637, .attack = 0.001, .decay = 0.05, .length = 0.13, .gain = 0.7f});
    Finish(b, 0.55f);
    return b;
}

// One point into a plot: a soft blip whose pitch climbs a major scale as the plot fills.
SynthBuffer PlotTick(int step) {
    static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11, 12};
    const double hz = 523.25 * std::pow(2.0, kSemitones[step] / 12.0);
    SynthBuffer b(kRate, 0.07);
    AddTone(b, 0,
            {.wave = Wave::Triangle, .from = hz, .to = hz, .attack = 0.002, .decay = 0.025, .length = 0.07});
    AddTone(b, 0,
            {.from = hz * 2, .to = hz * 2, .attack = 0.002, .decay = 0.012, .length = 0.05, .gain = 0.3f});
    Finish(b, 0.5f);
    return b;
}

SynthClip Clip(std::string_view name, SynthBuffer b, bool varied) {
    SynthClip clip{std::string(name), std::move(b.samples), b.sampleRate, {}};
    if (varied) clip.takes = PitchTakes(clip.samples);
    return clip;
}
}  // namespace

std::vector<SynthClip> SynthesizeFeelClips() {
    using game::FeelEffects;
    std::vector<SynthClip> clips;
    clips.push_back(Clip(FeelEffects::kContactClip, ContactPop(), true));
    clips.push_back(Clip(FeelEffects::kGulpClip, Gulp(), true));
    clips.push_back(Clip(FeelEffects::kCoinClip, CoinTick(), true));
    for (int k = 0; k < FeelEffects::kPlotTicks; ++k)
        clips.push_back(
            Clip(std::string(FeelEffects::kPlotClipPrefix) + std::to_string(k), PlotTick(k), false));
    return clips;
}

}  // namespace content
