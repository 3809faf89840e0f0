/*
 * Checks the sound service: how it maps a sound type to a clip and a volume level to a source, and
 * how its single instance lives across scene loads. The fixture's scene 1 builds a component that
 * reads the instance on start, then a service with one clip for each sound type and two sources.
 * Loading the scene registers the service and builds its maps, before any frame runs. Play calls
 * then end up as requests in the recording audio, where tests compare clip, source and mute state.
 */
#include "game/services/sound_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/scene/scene.hpp"
#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

using eng::AudioSourceId;

// Clip names differ from the effect names, so a test sees the authored list at work.
std::string ClipOf(SoundTypes type) { return "clip-" + std::string(SoundTypesName(type)); }

// Reads the service when it starts, as the food items and the match controller do.
class InstanceReader : public eng::Component {
public:
    // Keeps what was registered at the moment of starting, so a later registration cannot hide
    // that it came too late.
    void Start() override { seen = SoundManager::Instance; }
    eng::Ref<SoundManager> seen;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two sources have loudness of their own, 0.8 and 0.6, while requests are expected at
        // volume 1.0; this shows that the service does not apply the level a second time.
        medium = audio.CreateSource("Medium", 0.8f);
        silent = audio.CreateSource("Silent", 0.6f);
        scene.RegisterScene(1, [this](eng::Scene& s) {
            // The reader is made first: registration must not depend on the order of objects.
            readers.push_back(s.CreateObject("Reader")->AddComponent<InstanceReader>());
            built.push_back(AddService(s));
        });
    }

    // The lists are filled after AddComponent returns, so the service may read them only later in
    // the load. Building its maps while being added would leave them empty.
    SoundManager* AddService(eng::Scene& s) {
        auto* sm = s.CreateObject("SoundManager")->AddComponent<SoundManager>();
        for (SoundTypes type : kAllSoundTypes) sm->units.push_back({type, ClipOf(type)});
        sm->sources = {{VolumeLevels::Medium, medium}, {VolumeLevels::Silent, silent}};
        return sm;
    }
    // Needs at least one recorded request, as back() on an empty vector is undefined.
    const eng::AudioRequest& LastRequest() const { return audio.requests().back(); }

    eng::Log::Silence quiet;
    eng::RecordingAudio audio;
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store, .audio = &audio}};
    AudioSourceId medium, silent;
    // Raw pointers gathered over all loads. A reader is destroyed with its scene, so only the
    // newest entry may be followed; in built, the first service stays valid across loads while
    // later copies last until the end of their first frame.
    std::vector<InstanceReader*> readers;
    std::vector<SoundManager*> built;
    eng::Scene scene;
};

// Every request the game makes, with the clip and source it must reach.
TEST_F(SoundManagerTest, EveryRequestOfTheGamePlaysItsClipOnItsChannel) {
    struct Case {
        const char* caller;
        SoundTypes type;
        VolumeLevels level;
        const char* clip;
        const char* source;
    };
    const Case cases[] = {
        {"pizza eaten by a unit with the marker", SoundTypes::EatPizza, VolumeLevels::Silent, "clip-EatPizza",
         "Silent"},
        {"pizza eaten by a unit without it", SoundTypes::EatPizza, VolumeLevels::Medium, "clip-EatPizza",
         "Medium"},
        {"other food, unit with the marker", SoundTypes::EatPart, VolumeLevels::Silent, "clip-EatPart",
         "Silent"},
        {"other food, unit without it", SoundTypes::EatEnemy, VolumeLevels::Medium, "clip-EatEnemy",
         "Medium"},
        {"a building rises", SoundTypes::BuildHouse, VolumeLevels::Silent, "clip-BuildHouse", "Silent"},
        {"the giant takes off", SoundTypes::Jump, VolumeLevels::Silent, "clip-Jump", "Silent"},
        {"the giant lands", SoundTypes::Ground, VolumeLevels::Silent, "clip-Ground", "Silent"},
        {"the player's crowd is wiped out", SoundTypes::LevelFail, VolumeLevels::Silent, "clip-LevelFail",
         "Silent"},
        {"the player's crowd is the last one", SoundTypes::LevelComplete, VolumeLevels::Silent,
         "clip-LevelComplete", "Silent"},
        {"a control with the click sound", SoundTypes::UIClick, VolumeLevels::Silent, "clip-UIClick",
         "Silent"},
    };
    scene.LoadSceneNow(1);
    ASSERT_TRUE(SoundManager::Instance);
    for (const Case& c : cases) {
        // Counting before the call proves that each call adds exactly one request, so LastRequest
        // below belongs to this case and not to an earlier one.
        const size_t before = audio.requests().size();
        SoundManager::Instance->Play(c.type, c.level);
        ASSERT_EQ(audio.requests().size(), before + 1) << c.caller;
        EXPECT_EQ(LastRequest().clip, c.clip) << c.caller;
        EXPECT_EQ(LastRequest().source, c.source) << c.caller;
        EXPECT_FLOAT_EQ(LastRequest().volume, 1.0f) << c.caller;  // the loudness is the source's own
        EXPECT_FALSE(LastRequest().muted) << c.caller;
    }
}

TEST_F(SoundManagerTest, TheServiceIsRegisteredBeforeAnyComponentStarts) {
    scene.LoadSceneNow(1);
    scene.Frame(1.0f / 60);
    ASSERT_EQ(readers.size(), 1u);
    // The reader was created before the service, so it can see the instance only if registration
    // happens during the load and not in the service's own start.
    EXPECT_TRUE(readers[0]->seen);
    EXPECT_TRUE(readers[0]->seen == built[0]);
}

TEST_F(SoundManagerTest, LaterCopiesRemoveThemselvesAndTheFirstServiceLivesOnAcrossLoads) {
    scene.LoadSceneNow(1);
    scene.Frame(1.0f / 60);
    const eng::Ref<SoundManager> first = SoundManager::Instance;
    ASSERT_TRUE(first == built[0]);

    for (int load = 1; load <= 2; ++load) {
        scene.LoadSceneNow(1);
        // Entry 0 is the first service, so load 1 yields entry 1 and load 2 yields entry 2. The
        // raw pointer is good only until the frame below.
        SoundManager* copy = built[static_cast<size_t>(load)];
        // The copy builds its maps like the first, then goes at the end of the frame.
        EXPECT_EQ(copy->clipsMap.size(), kAllSoundTypes.size());
        EXPECT_EQ(copy->audioSourcesMap.size(), 2u);
        EXPECT_TRUE(copy->gameObject()->isDestroyed());
        // Taken while the copy still exists; after the frame this reference reads as empty,
        // whereas the raw pointer must no longer be used.
        const eng::Ref<SoundManager> copyRef(copy);
        scene.Frame(1.0f / 60);

        EXPECT_FALSE(copyRef) << "load " << load;
        EXPECT_TRUE(first) << "load " << load;
        EXPECT_TRUE(SoundManager::Instance == first.get());
        // The new scene's reader must have found the surviving service, not the copy that was
        // loaded along with it and is about to go.
        EXPECT_TRUE(readers[static_cast<size_t>(load)]->seen == first.get());
        EXPECT_EQ(scene.FindObjectsOfType<SoundManager>().size(), 1u);
        SoundManager::Instance->Play(SoundTypes::UIClick, VolumeLevels::Silent);
        EXPECT_EQ(LastRequest().clip, "clip-UIClick");
    }
}

TEST_F(SoundManagerTest, TwoClicksInQuickSuccessionAreTwoPlaybacks) {
    scene.LoadSceneNow(1);
    SoundManager::Instance->Play(SoundTypes::UIClick, VolumeLevels::Silent);
    SoundManager::Instance->Play(SoundTypes::UIClick, VolumeLevels::Silent);
    ASSERT_EQ(audio.requests().size(), 2u);
    EXPECT_EQ(audio.requests()[0].clip, audio.requests()[1].clip);
    // No frame runs between the two calls, so both carry the same time. Equal clip and time must
    // not lead to the second request being merged or dropped.
    EXPECT_DOUBLE_EQ(audio.requests()[0].time, audio.requests()[1].time);
}

TEST_F(SoundManagerTest, ToggleSoundMutesAndUnmutesBothChannelsAndStoresNothing) {
    scene.LoadSceneNow(1);
    SoundManager& sm = *SoundManager::Instance;

    // Passing true mutes. Play still reaches the audio while muted, so requests are recorded with
    // their mute mark instead of being skipped.
    sm.ToggleSound(true);
    EXPECT_TRUE(audio.muted(medium));
    EXPECT_TRUE(audio.muted(silent));
    sm.Play(SoundTypes::EatEnemy, VolumeLevels::Medium);
    sm.Play(SoundTypes::LevelFail, VolumeLevels::Silent);
    EXPECT_TRUE(audio.requests()[0].muted);
    EXPECT_TRUE(audio.requests()[1].muted);

    sm.ToggleSound(false);
    EXPECT_FALSE(audio.muted(medium));
    EXPECT_FALSE(audio.muted(silent));
    sm.Play(SoundTypes::EatEnemy, VolumeLevels::Medium);
    EXPECT_FALSE(LastRequest().muted);

    // The mute state lasts only as long as the audio does: nothing is written to the store and no
    // flush is made.
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.flushes, 0);
}

// Lists that break the rules are reported; requests that find nothing play nothing.
TEST_F(SoundManagerTest, BrokenListsAreReportedAndMissingEntriesPlayNothing) {
    eng::Log::Capture log;
    eng::Scene broken;
    SoundManager* sm = nullptr;
    broken.RegisterScene(0, [&](eng::Scene& s) {
        sm = s.CreateObject("SoundManager")->AddComponent<SoundManager>();
        // Each list repeats one key. Silent is given the medium source first and the silent one
        // second, so the source name in the later request shows which entry was kept.
        sm->units = {{SoundTypes::Jump, "first-jump"}, {SoundTypes::Jump, "second-jump"}};
        sm->sources = {{VolumeLevels::Silent, medium}, {VolumeLevels::Silent, silent}};
    });
    broken.LoadSceneNow(0);
    // The reports are expected straight after the load, without a frame, because that is when the
    // maps are built.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"SoundManager: more than one clip for Jump",
                                                     "SoundManager: more than one source for Silent"}));

    sm->Play(SoundTypes::Jump, VolumeLevels::Silent);  // the later entries win
    ASSERT_EQ(audio.requests().size(), 1u);
    EXPECT_EQ(LastRequest().clip, "second-jump");
    EXPECT_EQ(LastRequest().source, "Silent");

    log.Clear();
    // The two ways of finding nothing: Jump has a clip but Medium has no source, then Silent has a
    // source but Ground has no clip. Each logs one line, and the request count stays at 1.
    sm->Play(SoundTypes::Jump, VolumeLevels::Medium);
    sm->Play(SoundTypes::Ground, VolumeLevels::Silent);
    EXPECT_EQ(audio.requests().size(), 1u);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"SoundManager: no source for Medium",
                                                     "SoundManager: no clip for Ground"}));
}

}  // namespace
}  // namespace game
