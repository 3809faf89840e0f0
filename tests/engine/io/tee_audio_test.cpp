/*
 * Checks that a tee over two recording devices passes calls on to both, translating its own source
 * id into the one each device gave out.
 */
#include "engine/io/tee_audio.hpp"

#include <gtest/gtest.h>

#include "engine/io/recording_audio.hpp"

using namespace eng;

TEST(TeeAudio, EveryCallReachesBothDevicesWithTheirOwnSourceIds) {
    RecordingAudio a, b;
    b.CreateSource("offset", 1.0f);  // so b's ids differ from a's
    TeeAudio tee(a, b);
    AudioSourceId medium = tee.CreateSource("Medium", 0.8f);
    tee.RegisterClip("pop", {0.1f, 0.2f}, 8000);
    tee.PlayOneShot(medium, "pop", 0.5f);
    tee.SetMuted(medium, true);
    tee.PlayOneShot(medium, "pop");
    tee.PlayOneShot(AudioSourceId{42}, "pop");  // unknown source: nothing
    tee.PlayLoop(medium, "hum", 0.25f);
    tee.PlayLoop(AudioSourceId{42}, "hum");
    // Of the three one-shots, the one on unknown source 42 is dropped. The muted one is still
    // recorded, with its flag set.
    ASSERT_EQ(a.requests().size(), 2u);
    ASSERT_EQ(b.requests().size(), 2u);
    // Handing a's id straight to b would not reach "Medium" there, since "offset" took b's first
    // id.
    EXPECT_EQ(b.requests()[0].source, "Medium");
    EXPECT_FALSE(a.requests()[0].muted);
    EXPECT_TRUE(b.requests()[1].muted);
    EXPECT_TRUE(tee.muted(medium));
    // Loops are recorded apart from the one-shots.
    for (const RecordingAudio* d : {&a, &b}) {
        ASSERT_EQ(d->loops().size(), 1u);
        EXPECT_EQ(d->loops()[0].clip, "hum");
        EXPECT_EQ(d->loops()[0].source, "Medium");
        EXPECT_EQ(d->loops()[0].volume, 0.25f);
    }
    EXPECT_EQ(a.clips().count("pop"), 1u);
    EXPECT_EQ(b.clips().count("pop"), 1u);
}
