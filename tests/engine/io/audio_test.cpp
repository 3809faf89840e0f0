/*
 * Drives the audio device that records requests instead of playing them, and reads the record
 * back. Two sources at different volumes are made for each test, so that muting or playing on one
 * can be seen to leave the other alone. Request times come from the global Time::time, which the
 * tests set by hand.
 */
#include <gtest/gtest.h>

#include "engine/flow/time.hpp"
#include "engine/io/recording_audio.hpp"

namespace eng {
namespace {

class RecordingAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time::time outlives the fixture, so it is reset on both sides of each test.
        Time::time = 0;
        medium = audio.CreateSource("Medium", 0.8f);
        silent = audio.CreateSource("Silent", 0.3f);
    }
    void TearDown() override { Time::time = 0; }

    RecordingAudio audio;
    AudioSourceId medium, silent;
};

TEST_F(RecordingAudioTest, SourcesAreDistinctAndKeepTheirNameAndVolume) {
    EXPECT_TRUE(medium);
    // A default id converts to false, which tells "no source" from a created one.
    EXPECT_FALSE(AudioSourceId{});
    EXPECT_NE(medium, silent);
    EXPECT_EQ(audio.sourceName(silent), "Silent");
    EXPECT_FLOAT_EQ(audio.sourceVolume(medium), 0.8f);
}

TEST_F(RecordingAudioTest, EveryRequestIsRecordedWithTimeSourceClipVolumeAndMute) {
    // 441 samples at 44100 Hz make a clip of 10 ms.
    audio.RegisterClip("UIClick", std::vector<float>(441, 0.5f), 44100);
    Time::time = 1.5;
    audio.PlayOneShot(silent, "UIClick");
    audio.PlayOneShot(silent, "UIClick");  // overlapping clicks are two requests
    audio.SetMuted(silent, true);
    Time::time = 2.0;
    audio.PlayOneShot(silent, "UIClick", 0.5f);
    audio.PlayOneShot(medium, "EatEnemy");  // not registered: still recorded

    // Stops here on a wrong count, since the checks below index up to requests()[3].
    ASSERT_EQ(audio.requests().size(), 4u);
    const AudioRequest& first = audio.requests()[0];
    EXPECT_DOUBLE_EQ(first.time, 1.5);
    EXPECT_EQ(first.source, "Silent");
    EXPECT_EQ(first.clip, "UIClick");
    // The request holds the volume passed to PlayOneShot, 1 when left out, and not that volume
    // times the source's 0.3.
    EXPECT_FLOAT_EQ(first.volume, 1.0f);
    // The mute state is fixed when the request is made: muting the source afterwards doesn't
    // change this entry.
    EXPECT_FALSE(first.muted);
    EXPECT_EQ(audio.requests()[1].clip, "UIClick");

    const AudioRequest& muted = audio.requests()[2];
    EXPECT_DOUBLE_EQ(muted.time, 2.0);
    EXPECT_TRUE(muted.muted);
    EXPECT_FLOAT_EQ(muted.volume, 0.5f);
    EXPECT_FALSE(audio.requests()[3].muted);  // muting one source leaves the other audible

    ASSERT_EQ(audio.clips().count("UIClick"), 1u);
    EXPECT_EQ(audio.clips().at("UIClick").sampleCount, 441);
    EXPECT_EQ(audio.clips().at("UIClick").sampleRate, 44100);
}

TEST_F(RecordingAudioTest, MuteIsPerSourceAndReversible) {
    audio.SetMuted(medium, true);
    audio.SetMuted(silent, true);
    EXPECT_TRUE(audio.muted(medium));
    EXPECT_TRUE(audio.muted(silent));
    audio.SetMuted(medium, false);
    EXPECT_FALSE(audio.muted(medium));
    EXPECT_TRUE(audio.muted(silent));
}

}  // namespace
}  // namespace eng
