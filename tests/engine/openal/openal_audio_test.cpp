/*
 * Renders sound through an OpenAL loopback device into a WAV file and measures peak levels over
 * windows of time. The fixture opens the device and registers a tone; a test then alternates play
 * requests with rendered frames, so the order of calls fixes where each clip lands in the file.
 * Finish closes the device and reads the file back for measuring. The failure tests check the log
 * lines instead, for a device that cannot be opened and a file that cannot be written.
 */
#include "engine/backends/openal/openal_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "engine/core/log.hpp"
#include "tests/engine/openal/wav_read.hpp"

namespace eng {
namespace {

constexpr int kRate = 44100;

// Starts at phase zero, so equal tones begun together add up peak on peak. A length of 0.2 s gives
// 8820 samples, and the peak comes out close to `amplitude`.
std::vector<float> Sine(double hz, double seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    return s;
}

// Largest magnitude in [from, to) seconds of the file, as a fraction of full scale.
float Peak(const testing::WavFile& f, double from, double to) {
    const auto a = static_cast<size_t>(from * f.sampleRate);
    // The end is clamped to the file's length. A window that starts past the last sample runs no
    // iterations and gives 0.
    const auto b = std::min(f.samples.size(), static_cast<size_t>(to * f.sampleRate));
    int top = 0;
    for (size_t i = a; i < b; ++i) top = std::max(top, std::abs(static_cast<int>(f.samples[i])));
    return static_cast<float>(top) / 32767.0f;
}

// Gives each test its own device, a source at full volume and a 0.2 s tone with a peak of 0.5, the
// base of the levels expected below.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests run side by side in separate processes do
        // not write to the same file.
        path = (std::filesystem::temp_directory_path() /
                ("throng-loopback-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".wav"))
                   .string();
        audio = OpenAlAudio::OpenLoopback(kRate, path);
        // A fatal failure here skips the test body, while TearDown still runs.
        ASSERT_TRUE(audio->live()) << "this OpenAL has no loopback device";
        source = audio->CreateSource("Medium", 1.0f);
        audio->RegisterClip("Tone", Sine(440, 0.2, 0.5f), kRate);
    }
    void TearDown() override { std::remove(path.c_str()); }

    // Closes the device before reading, so that the file is complete. It has to be the last step
    // of a test, after all frames are rendered.
    testing::WavFile Finish() {
        audio->Close();
        return testing::ReadWav(path);
    }
    // Game frames of 1/60 s covering the given time.
    void Frames(double seconds) {
        // Rounded, because the product need not be exact in binary and truncation could then lose
        // a frame. For 0.25 s this renders 15 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) audio->RenderFrame(1.0 / 60);
    }

    // Declared before `audio` and so destroyed after it, which covers anything logged while the
    // device goes away.
    Log::Silence quiet;
    std::string path;
    std::unique_ptr<OpenAlAudio> audio;
    AudioSourceId source;
};

TEST_F(LoopbackTest, AClipSoundsAtTheGameTimeItWasPlayed) {
    Frames(0.5);
    audio->PlayOneShot(source, "Tone");
    Frames(0.5);
    testing::WavFile f = Finish();
    ASSERT_TRUE(f.valid);
    // Two runs of 30 frames make 1 s, which is 44100 samples.
    EXPECT_EQ(f.samples.size(), static_cast<size_t>(kRate));
    EXPECT_LT(Peak(f, 0, 0.5), 0.01f);
    EXPECT_NEAR(Peak(f, 0.5, 0.7), 0.5f, 0.05f);
    // The tone ends at 0.7 s; the window opens 20 ms later to leave a margin around the edge.
    EXPECT_LT(Peak(f, 0.72, 1.0), 0.01f);
}

TEST_F(LoopbackTest, OverlappingPlaybacksOnOneSourceAddUp) {
    audio->PlayOneShot(source, "Tone");
    // Both tones start at the same moment and in phase, so their peaks of 0.5 add up to 1.0. A
    // source that restarted its clip would give only 0.5.
    audio->PlayOneShot(source, "Tone");
    Frames(0.3);
    EXPECT_NEAR(Peak(Finish(), 0, 0.25), 1.0f, 0.05f);
}

TEST_F(LoopbackTest, TheSourceVolumeAndTheRequestVolumeScaleTheClip) {
    // This local hides the fixture's `quiet`, which stays alive and keeps its effect on the log.
    AudioSourceId quiet = audio->CreateSource("Silent", 0.4f);
    audio->PlayOneShot(quiet, "Tone");
    Frames(0.3);
    audio->PlayOneShot(quiet, "Tone", 0.5f);
    Frames(0.3);
    testing::WavFile f = Finish();
    // The tone's 0.5 times the source's 0.4 gives 0.2, and the second request halves that to 0.1.
    // The first tone is over at 0.2 s, before the second starts at 0.3 s, so the two do not add
    // up.
    EXPECT_NEAR(Peak(f, 0, 0.25), 0.5f * 0.4f, 0.02f);
    EXPECT_NEAR(Peak(f, 0.3, 0.55), 0.5f * 0.4f * 0.5f, 0.02f);
}

TEST_F(LoopbackTest, MutingSilencesLaterAndSoundingPlaybacksOfThatSourceOnly) {
    AudioSourceId other = audio->CreateSource("Silent", 1.0f);
    audio->RegisterClip("Long", Sine(330, 1.0, 0.5f), kRate);
    audio->PlayOneShot(source, "Long");
    Frames(0.25);
    audio->SetMuted(source, true);  // mid-playback
    EXPECT_TRUE(audio->muted(source));
    Frames(0.25);
    audio->PlayOneShot(source, "Tone");  // muted from the start
    Frames(0.25);
    audio->PlayOneShot(other, "Tone");
    Frames(0.25);
    testing::WavFile f = Finish();
    // "Long" sounds from 0 and is muted at 0.25 s, the muted tone is requested at 0.5 s, and the
    // other source plays at 0.75 s. The middle window therefore covers both the playback cut off
    // midway and the one that began muted.
    EXPECT_NEAR(Peak(f, 0, 0.24), 0.5f, 0.05f);
    EXPECT_LT(Peak(f, 0.27, 0.75), 0.01f);
    EXPECT_NEAR(Peak(f, 0.75, 0.95), 0.5f, 0.05f);
}

TEST_F(LoopbackTest, UnmutingRestoresAPlaybackStillSounding) {
    audio->RegisterClip("Long", Sine(330, 1.0, 0.5f), kRate);
    audio->SetMuted(source, true);
    // A request on a muted source has to start silently and not be dropped, or there would be
    // nothing to hear after unmuting. The clip lasts 1 s, so it is still sounding between 0.3 and
    // 0.7 s.
    audio->PlayOneShot(source, "Long");
    Frames(0.25);
    audio->SetMuted(source, false);
    Frames(0.5);
    testing::WavFile f = Finish();
    EXPECT_LT(Peak(f, 0, 0.24), 0.01f);
    EXPECT_NEAR(Peak(f, 0.3, 0.7), 0.5f, 0.05f);
}

// A loop goes on past its clip's end, through a full pool of one-shots, and follows its source's mute.
TEST_F(LoopbackTest, ALoopKeepsPlayingUnderOneShotsAndFollowsItsSourcesMute) {
    AudioSourceId quiet = audio->CreateSource("Silent", 0.5f);
    audio->PlayLoop(quiet, "Tone", 0.8f);
    audio->PlayLoop(quiet, "NoSuchClip");  // plays nothing
    Frames(0.5);
    audio->RegisterClip("Blip", Sine(880, 0.05, 0.01f), kRate);
    // The `<=` makes one request more than the pool has voices, so a voice has to be reused, and
    // it must not be the loop's.
    for (int i = 0; i <= OpenAlAudio::kVoices; ++i) audio->PlayOneShot(source, "Blip");
    Frames(0.5);
    audio->SetMuted(quiet, true);
    Frames(0.25);
    audio->SetMuted(quiet, false);
    Frames(0.25);
    testing::WavFile f = Finish();
    // Tone 0.5, source volume 0.5 and request volume 0.8 multiply to 0.2.
    const float level = 0.5f * 0.5f * 0.8f;
    // Before the blips and after them (they sound over 0.5 to 0.55 s).
    for (double at : {0.0, 0.2, 0.6, 0.8}) EXPECT_NEAR(Peak(f, at, at + 0.2), level, 0.03f) << at;
    EXPECT_LT(Peak(f, 1.02, 1.25), 0.01f);
    EXPECT_NEAR(Peak(f, 1.3, 1.5), level, 0.03f);
}

TEST_F(LoopbackTest, AFullVoicePoolReplacesItsOldestPlayback) {
    audio->RegisterClip("Long", Sine(330, 2.0, 0.01f), kRate);
    audio->RegisterClip("Marker", Sine(440, 0.1, 0.5f), kRate);
    audio->PlayOneShot(source, "Marker");
    // Together with the marker this is one playback too many. The long clips start in phase and
    // add up to 0.01 per voice; a surviving marker would add about 0.5 to that.
    for (int i = 0; i < OpenAlAudio::kVoices; ++i) audio->PlayOneShot(source, "Long");
    Frames(0.2);
    EXPECT_TRUE(audio->live());
    // The marker went first: its voice was taken by the last long playback.
    EXPECT_NEAR(Peak(Finish(), 0, 0.2), 0.01f * OpenAlAudio::kVoices, 0.03f);
}

TEST_F(LoopbackTest, RegisteringAClipAgainReplacesItEvenWhileItSounds) {
    audio->PlayOneShot(source, "Tone");
    Frames(0.05);
    audio->RegisterClip("Tone", Sine(440, 0.2, 0.25f), kRate);
    Frames(0.25);
    audio->PlayOneShot(source, "Tone");
    Frames(0.2);
    EXPECT_TRUE(audio->live());
    testing::WavFile f = Finish();
    // The first tone would have run until 0.2 s, so silence from 0.07 s on shows that replacing it
    // at 0.05 s cut it off.
    EXPECT_LT(Peak(f, 0.07, 0.3), 0.01f);  // the old clip stopped with its buffer
    EXPECT_NEAR(Peak(f, 0.3, 0.5), 0.25f, 0.03f);
}

TEST_F(LoopbackTest, AClipWithTakesPlaysThemInTurnAndAPlainRegistrationEndsThem) {
    // Takes told apart by their loudness.
    audio->RegisterClipTakes("Pop", {Sine(440, 0.1, 0.2f), Sine(440, 0.1, 0.4f), Sine(440, 0.1, 0.6f)},
                             kRate);
    // Four plays over three takes show the wrap: the fourth is back at the first take's 0.2.
    for (int i = 0; i < 4; ++i) {
        audio->PlayOneShot(source, "Pop");
        Frames(0.25);
    }
    audio->RegisterClip("Pop", Sine(440, 0.1, 0.3f), kRate);
    audio->PlayOneShot(source, "Pop");
    Frames(0.25);
    // Played twice, so that a leftover rotation through the old takes would show as a level other
    // than 0.3.
    audio->PlayOneShot(source, "Pop");
    Frames(0.25);
    testing::WavFile f = Finish();
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.2f, 0.3f, 0.3f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Peak(f, 0.25 * i, 0.25 * i + 0.2), expected[i], 0.03f) << i;
}

TEST_F(LoopbackTest, AnUnknownOrEmptyClipPlaysNothing) {
    audio->PlayOneShot(source, "NoSuchClip");
    audio->RegisterClip("Tone", {}, kRate);  // an empty clip replaces the tone
    audio->PlayOneShot(source, "Tone");
    Frames(0.2);
    EXPECT_TRUE(audio->live());
    EXPECT_LT(Peak(Finish(), 0, 0.2), 0.01f);
}

// Game frames of any length add up to exactly the samples of the game time they cover.
TEST(LoopbackLength, TheFileHoldsExactlyTheGameTimeRendered) {
    // The 144 fps case has no whole number of samples per frame: 44100 / 144 = 306.25. The
    // fraction has to be carried over, since 432 frames of 306 samples would give 132192 and not
    // 132300.
    struct Case {
        int rate;
        double frameTime;
        int frames;
        size_t samples;
    };
    const Case cases[] = {
        {44100, 1.0 / 60, 60, 44100}, {44100, 1.0 / 60, 600, 441000},      {48000, 1.0 / 30, 45, 72000},
        {22050, 0.02, 7, 3087},       {44100, 1.0 / 144, 144 * 3, 132300},
    };
    Log::Silence quiet;
    const std::string path = (std::filesystem::temp_directory_path() / "throng-loopback-length.wav").string();
    for (const Case& c : cases) {
        auto audio = OpenAlAudio::OpenLoopback(c.rate, path);
        for (int i = 0; i < c.frames; ++i) audio->RenderFrame(c.frameTime);
        // The cases share one path, so each file must be closed before it is read and before the
        // next case opens it again.
        audio->Close();
        testing::WavFile f = testing::ReadWav(path);
        EXPECT_EQ(f.sampleRate, c.rate);
        EXPECT_EQ(f.samples.size(), c.samples)
            << c.rate << " Hz, " << c.frames << " frames of " << c.frameTime;
    }
    std::remove(path.c_str());
}

TEST(OpenAlAudioFailure, AMissingDeviceLogsOneLineAndTheGamePlaysOnSilently) {
    Log::Silence quiet;
    // Capture still records entries while Silence is in force, as the checks below rely on.
    Log::Capture log;
    // A failed open still returns an object to call; live() is what tells the two outcomes apart.
    auto audio = OpenAlAudio::Open("no such output device");
    EXPECT_FALSE(audio->live());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, Log::Level::Warning);
    EXPECT_EQ(log.entries()[0].text,
              "Audio: no output device (OpenAL cannot open 'no such output device'); the game goes on "
              "without sound");

    // Every call still works, the channels keep their state, and nothing more is logged.
    audio->RegisterClip("Tone", Sine(440, 0.1, 0.5f), kRate);
    AudioSourceId medium = audio->CreateSource("Medium", 0.8f);
    audio->PlayOneShot(medium, "Tone");
    audio->SetMuted(medium, true);
    EXPECT_TRUE(audio->muted(medium));
    EXPECT_FLOAT_EQ(audio->sourceVolume(medium), 0.8f);
    audio->RenderFrame(1.0 / 60);
    audio->Close();
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST(OpenAlAudioFailure, AnUnwritableSoundFileIsLoggedAndPlaybackGoesOn) {
    Log::Silence quiet;
    Log::Capture log;
    auto audio = OpenAlAudio::OpenLoopback(kRate, "/nonexistent-folder/out.wav");
    // Only the file is lost: the device itself opened, so it counts as live.
    EXPECT_TRUE(audio->live());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Audio: cannot write the sound file /nonexistent-folder/out.wav"});
    AudioSourceId s = audio->CreateSource("Medium", 1.0f);
    audio->RegisterClip("Tone", Sine(440, 0.1, 0.5f), kRate);
    audio->PlayOneShot(s, "Tone");
    audio->RenderFrame(0.5);
    audio->Close();
    EXPECT_EQ(log.entries().size(), 1u);
}

// Without a sound card ALSA and OpenAL print their own lines; the terminal shows only ours.
TEST(OpenAlAudioFailure, TheDriversOwnLinesStayOutOfStderr) {
    Log::SetEchoInfo(false);
    Log::Capture log;
    ::testing::internal::CaptureStderr();
    auto audio = OpenAlAudio::Open();
    // The capture is ended and the echo setting restored before GTEST_SKIP, which returns from the
    // test at once and would otherwise leave both changed for later tests.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    Log::SetEchoInfo(true);
    if (audio->live()) GTEST_SKIP() << "this machine has an output device";
    EXPECT_EQ(errors,
              "warning: Audio: no output device (OpenAL cannot open the default device); the game goes on "
              "without sound\n");
}

}  // namespace
}  // namespace eng
