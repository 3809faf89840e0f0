// Every control of the built game scene clicks, exactly once per press.
#include <gtest/gtest.h>

#include "content/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/button.hpp"
#include "game/match/clicked_ui.hpp"
#include "game/match/scene_indices.hpp"
#include "tests/content/built_scene.hpp"

namespace content {
namespace {

using namespace eng;

// Each button is checked by its component count, and the play button alone is also pressed, with
// its sound counted in the recorded audio requests.
TEST(ControlClicks, EveryButtonOfTheGameSceneClicksOncePerPress) {
    Log::Silence quiet;
    Random::InitState(5);
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services({.store = &store, .audio = &audio, .haptics = &haptics});
    {
        // The inner block destroys the physics world and the scene before the services, recorders
        // and store declared above them.
        Scene scene;
        PhysicsWorld physics{scene};
        LoadBuiltScene(scene, physics, audio);
        scene.Frame(1.0f / 60.0f);

        // Passing true takes in buttons on panels that are switched off.
        const std::vector<Button*> buttons = scene.FindObjectsOfType<Button>(true);
        ASSERT_GE(buttons.size(), 4u);  // play, two upgrades, continue at least
        Button* play = nullptr;
        for (Button* b : buttons) {
            // None would leave a button silent and two could sound twice; EXPECT keeps the loop
            // going, so every offender is named.
            EXPECT_EQ(b->gameObject()->GetComponents<game::ClickedUI>().size(), 1u) << b->gameObject()->name;
            if (b->gameObject()->name == "StartButton") play = b;
        }
        ASSERT_NE(play, nullptr);
        // Drops whatever loading and the first frame requested, so the count covers this press
        // alone.
        audio.ClearRequests();
        play->Click();
        int clicks = 0;
        // The comparison adds 1 for a matching clip and 0 for another, so other sounds don't
        // disturb the total.
        for (const AudioRequest& r : audio.requests()) clicks += r.clip == "UIClick";
        EXPECT_EQ(clicks, 1);
    }
}

}  // namespace
}  // namespace content
