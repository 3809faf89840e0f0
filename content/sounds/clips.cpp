#include "content/sounds/clips.hpp"

#include <string>

#include "content/sounds/synth.hpp"
#include "game/services/sound_types.hpp"

namespace content {

namespace {
using game::SoundTypes;

constexpr int kRate = kClipSampleRate;

// A dry tick: a bright blip on a short wooden knock, so it reads clearly over the game's pops.
SynthBuffer Click() {
    SynthBuffer b(kRate, 0.05);
    AddTone(b, 0,
            {.from = 2400, .to = 1800, .glide = 0.02, .attack = 0.0005, .decay = 0.008, .length = 0.05});
    AddTone(b, 0,
            {.wave = Wave::Triangle,
             .from = 1050,
             .to = 820,
             .glide = 0.03,
             .attack = 0.0008,
             .decay = 0.016,
             .length = 0.05,
             .gain = 0.9f});
    AddNoise(b, 0,
             {.from = 4000,
              .to = 3000,
              .resonance = 1.5,
              .attack = 0.0005,
              .length = 0.008,
              .gain = 0.6f,
              .seed = 11});
    Finish(b, 0.8f);
    return b;
}

// Eating a unit of another crowd: a round pop that drops in pitch.
SynthBuffer PopDown() {
    SynthBuffer b(kRate, 0.13);
    AddTone(b, 0, {.from = 820, .to = 260, .glide = 0.09, .attack = 0.002, .decay = 0.04, .length = 0.13});
    AddTone(b, 0,
            {.from = 1640,
             .to = 520,
             .glide = 0.09,
             .attack = 0.002,
             .decay = 0.02,
             .length = 0.08,
             .gain = 0.25f});
    Finish(b, 0.6f);
    return b;
}

// Eating a pizza: a bubbly pop that rises, and a second smaller bubble after it.
SynthBuffer PopUp() {
    SynthBuffer b(kRate, 0.2);
    AddTone(b, 0, {.from = 380, .to = 1150, .glide = 0.07, .attack = 0.003, .decay = 0.05, .length = 0.12});
    AddTone(b, 0.07,
            {.from = 620,
             .to = 1500,
             .glide = 0.06,
             .attack = 0.003,
             .decay = 0.04,
             .length = 0.13,
             .gain = 0.55f});
    Finish(b, 0.6f);
    return b;
}

// Eating a small food item: a short, light pop, kept soft because it plays very often.
SynthBuffer PopSmall() {
    SynthBuffer b(kRate, 0.07);
    AddTone(b, 0,
            {.wave = Wave::Triangle,
             .from = 1300,
             .to = 760,
             .glide = 0.04,
             .attack = 0.002,
             .decay = 0.018,
             .length = 0.07});
    Finish(b, 0.45f);
    return b;
}

// Take-off: air rushing past, a noise band sweeping upwards, with a faint rising tone in it.
SynthBuffer Whoosh() {
    SynthBuffer b(kRate, 0.5);
    AddNoise(b, 0, {.from = 350, .to = 2600, .resonance = 3, .attack = 0.18, .length = 0.5, .seed = 7});
    AddTone(
        b, 0.02,
        {.from = 300, .to = 900, .glide = 0.4, .attack = 0.15, .decay = 0.2, .length = 0.45, .gain = 0.08f});
    // Noise has little peak for its loudness: it takes the full headroom to sit with the other sounds.
    Finish(b, 0.8f);
    return b;
}

// Landing: a deep thud, a falling low tone under a short dull noise burst.
SynthBuffer Thud() {
    SynthBuffer b(kRate, 0.4);
    AddTone(b, 0, {.from = 110, .to = 42, .glide = 0.18, .attack = 0.002, .decay = 0.11, .length = 0.4});
    AddNoise(
        b, 0,
        {.from = 400, .to = 150, .resonance = 1, .attack = 0.002, .length = 0.09, .gain = 1.5f, .seed = 5});
    Finish(b, 0.75f);
    return b;
}

// A note of the jingles: a triangle with a soft sine an octave up.
void Note(SynthBuffer& b, double start, double hz, double length, float gain) {
    AddTone(b, start,
            {.wave = Wave::Triangle,
             .from = hz,
             .to = hz,
             .attack = 0.006,
             .decay = length * 0.45,
             .length = length,
             .gain = gain});
    AddTone(b, start,
            {.from = hz * 2,
             .to = hz * 2,
             .attack = 0.006,
             .decay = length * 0.25,
             .length = length,
             .gain = gain * 0.25f});
}

// Win: a rising major arpeggio, C E G, landing on a held high C.
SynthBuffer Jingle() {
    SynthBuffer b(kRate, 0.95);
    const double notes[] = {523.25, 659.26, 783.99};
    for (int i = 0; i < 3; ++i) Note(b, 0.11 * i, notes[i], 0.2, 0.8f);
    Note(b, 0.33, 1046.5, 0.6, 1.0f);
    Note(b, 0.33, 783.99, 0.6, 0.4f);
    Finish(b, 0.7f);
    return b;
}

// Loss: three falling notes, the last one sagging with a slow wobble.
SynthBuffer FailTone() {
    SynthBuffer b(kRate, 0.95);
    AddTone(b, 0,
            {.wave = Wave::Triangle, .from = 392, .to = 392, .attack = 0.01, .decay = 0.12, .length = 0.2});
    AddTone(b, 0.2,
            {.wave = Wave::Triangle, .from = 330, .to = 330, .attack = 0.01, .decay = 0.12, .length = 0.2});
    AddTone(b, 0.4,
            {.wave = Wave::Triangle,
             .from = 262,
             .to = 220,
             .glide = 0.5,
             .attack = 0.01,
             .decay = 0.25,
             .length = 0.55,
             .vibratoHz = 6,
             .vibratoDepth = 0.012});
    Finish(b, 0.65f);
    return b;
}

// A bell strike: inharmonic partials that die away at different rates.
void Bell(SynthBuffer& b, double start, double hz, float gain) {
    const double ratios[] = {1.0, 2.76, 5.40};
    const double decays[] = {0.28, 0.12, 0.05};
    const float gains[] = {1.0f, 0.45f, 0.2f};
    for (int i = 0; i < 3; ++i)
        AddTone(b, start,
                {.from = hz * ratios[i],
                 .to = hz * ratios[i],
                 .attack = 0.002,
                 .decay = decays[i],
                 .length = 0.6,
                 .gain = gain * gains[i]});
}

// A building rises: two bell strikes, the second a fifth higher.
SynthBuffer Chime() {
    SynthBuffer b(kRate, 0.75);
    Bell(b, 0, 880, 0.8f);
    Bell(b, 0.13, 1318.5, 1.0f);
    Finish(b, 0.6f);
    return b;
}

SynthBuffer Make(SoundTypes type) {
    switch (type) {
        case SoundTypes::UIClick:
            return Click();
        case SoundTypes::EatEnemy:
            return PopDown();
        case SoundTypes::EatPizza:
            return PopUp();
        case SoundTypes::EatPart:
            return PopSmall();
        case SoundTypes::Jump:
            return Whoosh();
        case SoundTypes::Ground:
            return Thud();
        case SoundTypes::LevelComplete:
            return Jingle();
        case SoundTypes::LevelFail:
            return FailTone();
        case SoundTypes::BuildHouse:
            return Chime();
    }
    return SynthBuffer(kRate, 0);
}

// The pops of eating play many times a second: each comes in a few pitches, taken in turn.
bool Varied(SoundTypes type) {
    return type == SoundTypes::EatEnemy || type == SoundTypes::EatPizza || type == SoundTypes::EatPart;
}
}  // namespace

std::vector<std::vector<float>> PitchTakes(const std::vector<float>& samples) {
    std::vector<std::vector<float>> takes;
    for (double ratio : kTakeRatios) takes.push_back(Repitched(samples, ratio));
    return takes;
}

std::vector<SynthClip> SynthesizeClips() {
    std::vector<SynthClip> clips;
    for (SoundTypes type : game::kAllSoundTypes) {
        SynthBuffer b = Make(type);
        SynthClip clip{std::string(game::SoundTypesName(type)), std::move(b.samples), b.sampleRate, {}};
        if (Varied(type)) clip.takes = PitchTakes(clip.samples);
        clips.push_back(std::move(clip));
    }
    return clips;
}

void RegisterClips(eng::AudioDevice& device) {
    std::vector<SynthClip> all = SynthesizeClips();
    for (SynthClip& c : SynthesizeFeelClips()) all.push_back(std::move(c));
    all.push_back(SynthesizeAmbience());
    for (const SynthClip& clip : all) {
        if (clip.takes.empty()) {
            device.RegisterClip(clip.name, clip.samples, clip.sampleRate);
            continue;
        }
        std::vector<std::vector<float>> takes{clip.samples};
        takes.insert(takes.end(), clip.takes.begin(), clip.takes.end());
        device.RegisterClipTakes(clip.name, takes, clip.sampleRate);
    }
}

}  // namespace content
