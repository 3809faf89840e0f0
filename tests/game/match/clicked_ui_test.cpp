/*
 * Checks that a button click reaches the sound service as one request for the click sound on the
 * quiet channel. Build makes an optional service and a button whose listener calls the component
 * under test; the recording device then shows what was asked for. The service has to be complete
 * before it wakes, and the button comes after it.
 */
#include "game/match/clicked_ui.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/services/sound_manager.hpp"

namespace game {
namespace {

// A button wired to the click sound, with or without the sound service in the scene.
class ClickedUITest : public ::testing::Test {
protected:
    void Build(bool withService) {
        if (withService) {
            // Authored before it wakes, as a built scene's objects are.
            eng::GameObject* service = scene.CreateObject("SoundManager");
            service->SetActive(false);
            auto* sound = service->AddComponent<SoundManager>();
            // The second sound and the second channel are decoys: with one of each, a wrong choice
            // could go unnoticed.
            sound->units = {{SoundTypes::UIClick, "click"}, {SoundTypes::EatPizza, "pizza"}};
            sound->sources = {{VolumeLevels::Medium, audio.CreateSource("Medium", 1.0f)},
                              {VolumeLevels::Silent, audio.CreateSource("Silent", 0.5f)}};
            service->SetActive(true);
        }
        eng::GameObject* control = scene.CreateObject("SkinShopButton");
        button = control->AddComponent<eng::Button>();
        // Held through a Ref, which the listener tests before use, so a click after the component
        // is gone does nothing.
        eng::Ref<ClickedUI> clicked(control->AddComponent<ClickedUI>());
        button->onClick.AddListener([clicked] {
            if (clicked) clicked->ClickingUI();
        });
        scene.Frame(1.0f / 60);
    }

    eng::Log::Silence quiet;
    eng::RecordingAudio audio;
    eng::ServicesScope services{{.audio = &audio}};
    eng::Scene scene;
    eng::Button* button = nullptr;
};

TEST_F(ClickedUITest, EachClickPlaysTheClickOnTheQuietChannelAndClicksOverlap) {
    Build(true);
    button->Click();
    // No frame runs between the clicks, so the second must neither replace the first nor be
    // dropped.
    button->Click();
    ASSERT_EQ(audio.requests().size(), 2u);
    for (const eng::AudioRequest& r : audio.requests()) {
        EXPECT_EQ(r.clip, "click");
        EXPECT_EQ(r.source, "Silent");
    }
}

TEST_F(ClickedUITest, WithoutASoundServiceAClickPlaysNothing) {
    Build(false);
    button->Click();
    EXPECT_TRUE(audio.requests().empty());
}

}  // namespace
}  // namespace game
