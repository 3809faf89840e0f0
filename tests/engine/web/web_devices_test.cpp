#include <gtest/gtest.h>

#include "engine/backends/web/web_audio.hpp"
#include "engine/backends/web/web_haptics.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

// Node has neither Web Audio nor vibration: the devices must keep the game going silently.
TEST(WebDevices, WithoutTheBrowserApisSoundAndHapticsAreSilentButKeepTheirState) {
    Log::Capture log;
    WebAudio audio;
    EXPECT_FALSE(audio.live());
    audio.RegisterClip("coin", {0.0f, 0.5f, -0.5f}, 22050);
    const AudioSourceId sfx = audio.CreateSource("sfx", 0.8f);
    audio.PlayOneShot(sfx, "coin");
    audio.SetMuted(sfx, true);
    EXPECT_TRUE(audio.muted(sfx));
    EXPECT_EQ(audio.sourceVolume(sfx), 0.8f);
    EXPECT_EQ(log.Count("No Web Audio in this browser: the game plays silently"), 1);

    WebHaptics haptics;
    haptics.LightImpact();
    haptics.SetActive(false);
    haptics.MediumImpact();
    EXPECT_FALSE(haptics.active());
}

}  // namespace
}  // namespace eng
