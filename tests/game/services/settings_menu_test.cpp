/*
 * Checks how the vibration setting is read, shown, stored and applied to haptic pulses. The first
 * frame starts the menu, which logs the stored number, shows one of two images and writes the
 * state back in normal form. After that the two switch methods store and flush the choice and
 * change the pulses at once, while the images stay as they were. A recording store and recording
 * haptics stand behind the menu, so tests can tell durable values from pending ones and count the
 * pulses that got through.
 */
#include "game/services/settings_menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/scene/scene.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// A menu with its two images, both shown until the menu starts.
class SettingsMenuTest : public ::testing::Test {
protected:
    // The images are attached here, before any frame has run, so the menu already has them when it
    // starts.
    void SetUp() override {
        menu = scene.CreateObject("Settings")->AddComponent<SettingsMenu>();
        offImage = scene.CreateObject("VibrationOff", menu->transform());
        onImage = scene.CreateObject("VibrationOn", menu->transform());
        menu->_offIm = offImage;
        menu->_onIm = onImage;
    }

    // The match controller's switch at each load of the game scene.
    void SwitchHaptics() { haptics.SetActive(IsVibrationOn()); }

    eng::Log::Silence quiet;
    test::RecordingStore store;
    eng::RecordingHaptics haptics;
    eng::ServicesScope services{{.store = &store, .haptics = &haptics}};
    eng::Scene scene;
    SettingsMenu* menu = nullptr;
    eng::GameObject* offImage = nullptr;
    eng::GameObject* onImage = nullptr;
};

TEST_F(SettingsMenuTest, StartShowsTheStoredStateAndWritesItBack) {
    struct Case {
        std::optional<int> stored;
        const char* indexLine;
        bool off;
        int written;
    };
    // Only -2 means off. Other numbers count as on and are rewritten to kVibrationOn, so a stored
    // 7 logs as 7 but is saved as the regular on value.
    const Case cases[] = {
        {std::nullopt, "VIB INDEX 0", false, kVibrationOn},  // fresh install
        {kFlagSet, "VIB INDEX -2", true, kFlagSet},
        {kVibrationOn, "VIB INDEX -1", false, kVibrationOn},
        {0, "VIB INDEX 0", false, kVibrationOn},
        {7, "VIB INDEX 7", false, kVibrationOn},
        {-3, "VIB INDEX -3", false, kVibrationOn},
    };
    for (const Case& c : cases) {
        const std::string label = c.indexLine;
        eng::Scene s;
        test::RecordingStore fresh;
        // This scope puts a fresh store in front of the fixture's one for a single pass, so no
        // case sees what the previous one wrote.
        eng::ServicesScope services({.store = &fresh, .haptics = &haptics});
        if (c.stored) fresh.SetInt(keys::kVibration, *c.stored);
        auto* m = s.CreateObject("Settings")->AddComponent<SettingsMenu>();
        auto* off = s.CreateObject("Off");
        auto* on = s.CreateObject("On");
        m->_offIm = off;
        m->_onIm = on;
        eng::Log::Capture log;
        s.Frame(kFrame);

        EXPECT_EQ(log.lines(),
                  (std::vector<std::string>{c.indexLine, c.off ? "Vibration Off" : "Vibration On"}))
            << label;
        EXPECT_EQ(off->activeSelf(), c.off) << label;
        EXPECT_EQ(on->activeSelf(), !c.off) << label;
        EXPECT_EQ(fresh.GetInt(keys::kVibration), c.written) << label;
        // The live value and the flushed value are checked separately; a write without a flush
        // would pass the check above and fail here.
        EXPECT_EQ(fresh.DurableInt(keys::kVibration), c.written) << label;
    }
}

TEST_F(SettingsMenuTest, TheSwitchesStoreAtOnceWithAFlushAndLeaveTheImagesToTheControls) {
    scene.Frame(kFrame);
    ASSERT_TRUE(onImage->activeSelf());
    ASSERT_FALSE(offImage->activeSelf());
    eng::Log::Capture log;

    menu->VibraionOff();
    EXPECT_EQ(store.DurableInt(keys::kVibration), kFlagSet);
    menu->VibraionOn();
    EXPECT_EQ(store.DurableInt(keys::kVibration), kVibrationOn);
    menu->VibraionOff();
    EXPECT_EQ(store.DurableInt(keys::kVibration), kFlagSet);

    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Vibration Off", "Vibration On", "Vibration Off"}));
    // The last call switched vibration off, yet the on image is still the visible one: the switch
    // methods do not touch the images after the start.
    EXPECT_TRUE(onImage->activeSelf());
    EXPECT_FALSE(offImage->activeSelf());
}

TEST_F(SettingsMenuTest, WithoutImagesTheMenuStillStoresAndLogs) {
    // Both images are cleared before the first frame, so the start itself has to cope with null
    // images and still write the setting.
    menu->_offIm = nullptr;
    menu->_onIm = nullptr;
    eng::Log::Capture log;
    scene.Frame(kFrame);
    EXPECT_EQ(store.DurableInt(keys::kVibration), kVibrationOn);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"VIB INDEX 0", "Vibration On"}));
}

// The pulses follow the switch at once, and each load of the game scene switches them by the store.
TEST_F(SettingsMenuTest, PulsesStopAndComeBackWithTheSwitch) {
    scene.Frame(kFrame);
    SwitchHaptics();  // first load: fresh install, on
    haptics.LightImpact();

    menu->VibraionOff();
    haptics.LightImpact();  // the match after the switch: off already
    SwitchHaptics();        // next load
    haptics.MediumImpact();
    // Only the first light pulse counts. The second came after the switch and was dropped, and the
    // medium one was dropped after the load, when the stored -2 turned haptics off again.
    EXPECT_EQ(haptics.pulses().size(), 1u);

    menu->VibraionOn();
    // This pulse comes before the next SwitchHaptics call, so it is recorded only if VibraionOn
    // itself turned the haptics back on.
    haptics.MediumImpact();
    SwitchHaptics();
    haptics.LightImpact();
    EXPECT_EQ(haptics.pulses(),
              (std::vector<eng::HapticPulse>{eng::HapticPulse::Light, eng::HapticPulse::Medium,
                                             eng::HapticPulse::Light}));
}

}  // namespace
}  // namespace game
