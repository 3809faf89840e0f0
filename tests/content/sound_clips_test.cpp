/*
 * Synthesizes the game's sound clips and measures the raw samples: peak, RMS, length and likeness
 * stand in for listening. The effects, the extra feel clips and the ambience come from separate
 * synthesis calls, and the tests join them where a rule covers more than one set. The last part
 * checks what reaches an audio device, using a recording one that plays nothing and can be asked
 * which clips and loops it was given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/scenes.hpp"
#include "content/sounds/clips.hpp"
#include "engine/io/recording_audio.hpp"
#include "game/services/sound_types.hpp"

namespace content {
namespace {

// Takes the largest swing either way, so a negative peak counts as much as a positive one; an
// empty clip gives 0.
float PeakOf(const std::vector<float>& s) {
    float top = 0;
    for (float v : s) top = std::max(top, std::abs(v));
    return top;
}

// Sums in double because adding many small squares in float would lose precision; the empty case
// avoids dividing by zero.
float RmsOf(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / double(s.size())));
}

// Cosine similarity over the shorter length: near 1 for clips that would sound alike.
double Similarity(const std::vector<float>& a, const std::vector<float>& b) {
    // Samples past the shorter clip's end are ignored, in the norms as well as in the product, so
    // a clip compared with its own beginning scores 1.
    const size_t n = std::min(a.size(), b.size());
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += double(a[i]) * b[i];
        aa += double(a[i]) * a[i];
        bb += double(b[i]) * b[i];
    }
    // The absolute value makes an inverted copy count as alike: {1, 0} against {-1, 0} gives |-1|
    // / 1 = 1. A silent clip has no direction to compare and scores 0.
    return aa > 0 && bb > 0 ? std::abs(ab) / std::sqrt(aa * bb) : 0;
}

TEST(SoundClips, OneShortAudibleUnclippedClipPerEffect) {
    struct Case {
        game::SoundTypes type;
        double maxSeconds;
    };
    // Paired with the clips by index, so the rows must stand in the order SynthesizeClips returns
    // them; the name check below catches a swap.
    const Case cases[] = {
        {game::SoundTypes::UIClick, 0.06},      {game::SoundTypes::EatEnemy, 0.25},
        {game::SoundTypes::EatPizza, 0.25},     {game::SoundTypes::EatPart, 0.1},
        {game::SoundTypes::Jump, 0.6},          {game::SoundTypes::Ground, 0.5},
        {game::SoundTypes::LevelComplete, 1.0}, {game::SoundTypes::LevelFail, 1.0},
        {game::SoundTypes::BuildHouse, 0.8},
    };
    const std::vector<SynthClip> clips = SynthesizeClips();
    ASSERT_EQ(clips.size(), game::kAllSoundTypes.size());
    for (size_t i = 0; i < clips.size(); ++i) {
        const SynthClip& clip = clips[i];
        const Case& c = cases[i];
        const std::string name(game::SoundTypesName(c.type));
        EXPECT_EQ(clip.name, name);
        EXPECT_EQ(clip.sampleRate, kClipSampleRate) << name;
        // Stops the test here, since front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(clip.samples.empty()) << name;
        EXPECT_LE(double(clip.samples.size()) / clip.sampleRate, c.maxSeconds) << name;
        EXPECT_GE(PeakOf(clip.samples), 0.4f) << name;
        EXPECT_LE(PeakOf(clip.samples), 0.8f) << name;  // headroom for overlapping playbacks
        // A lone spike could reach the peak wanted above and still be barely heard; the RMS asks
        // for loudness over the whole length.
        EXPECT_GE(RmsOf(clip.samples), 0.08f) << name;
        // No click where the clip starts and stops.
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f) << name;
        EXPECT_LT(std::abs(clip.samples.back()), 0.01f) << name;
    }
}

// Each pair is compared once, and no clip with itself, which would score 1.
TEST(SoundClips, EveryTwoEffectsSoundDifferent) {
    const std::vector<SynthClip> clips = SynthesizeClips();
    for (size_t i = 0; i < clips.size(); ++i)
        for (size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Similarity(clips[i].samples, clips[j].samples), 0.5)
                << clips[i].name << " / " << clips[j].name;
}

// Compares sample for sample with no tolerance, so synthesis must not depend on an unseeded random
// source or on state left by an earlier call.
TEST(SoundClips, SynthesisIsTheSameEveryTime) {
    const std::vector<SynthClip> a = SynthesizeClips(), b = SynthesizeClips();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
}

TEST(SoundClips, RegisterClipsPutsEveryClipOnTheDevice) {
    eng::RecordingAudio device;
    RegisterClips(device);
    std::vector<SynthClip> all = SynthesizeClips();
    for (SynthClip& c : SynthesizeFeelClips()) all.push_back(std::move(c));
    all.push_back(SynthesizeAmbience());
    // With the sizes equal and every name found below, the device holds nothing beyond these three
    // sets, and no two clips share a name.
    ASSERT_EQ(device.clips().size(), all.size());
    for (const SynthClip& clip : all) {
        ASSERT_EQ(device.clips().count(clip.name), 1u) << clip.name;
        EXPECT_EQ(device.clips().at(clip.name).sampleCount, static_cast<int>(clip.samples.size()));
        EXPECT_EQ(device.clips().at(clip.name).sampleRate, clip.sampleRate);
    }
}

TEST(SoundClips, FrequentPopsComeInSeveralPitchesAndEveryJuiceClipIsShortAndUnclipped) {
    for (const SynthClip& clip : SynthesizeFeelClips()) {
        EXPECT_LE(double(clip.samples.size()) / clip.sampleRate, 0.25) << clip.name;
        EXPECT_GE(PeakOf(clip.samples), 0.4f) << clip.name;
        EXPECT_LE(PeakOf(clip.samples), 0.8f) << clip.name;
    }
    std::vector<SynthClip> all = SynthesizeClips();
    for (SynthClip& c : SynthesizeFeelClips()) all.push_back(std::move(c));
    for (const SynthClip& clip : all) {
        const bool frequent = clip.name == "EatEnemy" || clip.name == "EatPizza" || clip.name == "EatPart" ||
                              clip.name == "ContactPop";
        if (frequent) {
            EXPECT_EQ(clip.takes.size(), std::size(kTakeRatios)) << clip.name;
        }
        // Clips without takes skip this loop; those that have them use take k with kTakeRatios[k],
        // so both lists must keep the same order.
        for (size_t k = 0; k < clip.takes.size(); ++k) {
            // With a ratio of 1.25, for instance, a 1000-sample clip should give a take of about
            // 800, as 800 * 1.25 = 1000; the tolerance of 2 leaves room for rounding to whole
            // samples.
            const std::vector<float>& take = clip.takes[k];
            // A higher take is a shorter one, by its playback rate.
            EXPECT_NEAR(double(take.size()) * kTakeRatios[k], double(clip.samples.size()), 2.0) << clip.name;
            EXPECT_LE(PeakOf(take), 0.8f) << clip.name;
            // Looser than the 0.5 between two effects, because a take is the same sound at another
            // pitch and need only avoid being a near copy.
            EXPECT_LT(Similarity(take, clip.samples), 0.9) << clip.name << " take " << k;
        }
    }
}
// The ambience plays over and over under everything: its end must run into its start without a
// click, and it must stay far below the effects.
TEST(SoundClips, TheAmbienceLoopsWithoutASeamAndSitsWellUnderTheEffects) {
    const SynthClip ambience = SynthesizeAmbience();
    const std::vector<float>& s = ambience.samples;
    // More than two seconds of samples, which also makes front() and back() valid below.
    ASSERT_GT(s.size(), static_cast<size_t>(2 * kClipSampleRate));
    EXPECT_TRUE(ambience.takes.empty());
    // Across the seam a step no bigger than anywhere inside the loop.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // When the loop wraps, the last sample is followed by the first, so that jump is measured like
    // any other step.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    EXPECT_NEAR(PeakOf(s), kAmbiencePeak, 1e-4f);

    // As played: on the quiet channel at its own volume, against the quietest effect as played there.
    const float playedRms = RmsOf(s) * kSilentVolume * kAmbienceVolume;
    // -50 dB is an amplitude of about 0.0032, so the played RMS has to be above that.
    EXPECT_GT(20 * std::log10(playedRms), -50.0f) << "too quiet to hear";
    float quietestEffect = 1;
    for (const SynthClip& clip : SynthesizeClips())
        quietestEffect = std::min(quietestEffect, RmsOf(clip.samples));
    // kSilentVolume scales both sides and so cancels out; a quietest effect with an RMS of 0.08
    // would leave the ambience, at its own volume, less than 0.008.
    EXPECT_LT(playedRms, quietestEffect * kSilentVolume / 10) << "the effects must stand 20 dB above it";
}

// The channels come with the ambience already looping on the quiet one, which the sound switch mutes.
TEST(SoundClips, TheSoundChannelsStartTheAmbienceOnTheQuietChannel) {
    eng::RecordingAudio device;
    GameSettings settings;
    CreateSoundChannels(device, settings);
    // Exactly one loop must exist before loops()[0] is read. CreateSoundChannels has by now set
    // settings.silent, which the source name is looked up from.
    ASSERT_EQ(device.loops().size(), 1u);
    EXPECT_EQ(device.loops()[0].clip, kAmbienceClip);
    EXPECT_EQ(device.loops()[0].source, device.sourceName(settings.silent));
    EXPECT_TRUE(device.requests().empty()) << "the one-shots, which the report lists, stay as they were";
}
}  // namespace
}  // namespace content
