/*
 * Checks that the static publisher calls turn into telemetry events and that one manager survives
 * scene loads. The fixture routes telemetry into a vector and registers two scenes: scene 0
 * creates a manager, scene 1 creates none. Tests load a scene, make the static calls, then compare
 * the recorded events or the references kept in the fixture.
 */
#include "game/publisher/qv_manager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/telemetry.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"

namespace game {
namespace {

struct Event {
    std::string name;
    eng::TelemetryFields fields;
};

// A scene that brings a publisher manager each time it loads, and a listener for its events.
class QVManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.RegisterScene(0, [this](eng::Scene& s) {
            built.emplace_back(s.CreateObject("QVManager")->AddComponent<QVManager>());
        });
        scene.RegisterScene(1, [](eng::Scene& s) { s.CreateObject("Game"); });
    }

    // Declared ahead of the services scope because the telemetry listener appends here. Members
    // are destroyed in reverse order, so the scene goes first, while the listener and its vector
    // still exist.
    std::vector<Event> events;
    eng::ServicesScope services{
        {.telemetry = [this](std::string_view name, const eng::TelemetryFields& fields) {
            events.push_back({std::string(name), fields});
        }}};
    std::vector<eng::Ref<QVManager>> built;
    eng::Scene scene;
};

TEST_F(QVManagerTest, EachCallBecomesOneEventWithItsValues) {
    scene.LoadSceneNow(0);
    QVManager::OnGameStarted(3);
    QVManager::OnGameFinished(false, 0);
    // 12.5 has an exact binary form, so it compares equal after widening from float to double.
    QVManager::OnGameFinished(true, 12.5f);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "publisher_game_started");
    EXPECT_EQ(events[0].fields, (eng::TelemetryFields{{"level", 3}}));
    EXPECT_EQ(events[1].name, "publisher_game_finished");
    EXPECT_EQ(events[1].fields, (eng::TelemetryFields{{"levelComplete", false}, {"score", 0.0}}));
    EXPECT_EQ(events[2].fields, (eng::TelemetryFields{{"levelComplete", true}, {"score", 12.5}}));
}

TEST_F(QVManagerTest, WithoutAManagerTheCallsGoNowhere) {
    scene.LoadSceneNow(1);
    QVManager::OnGameStarted(1);
    QVManager::OnGameFinished(true, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(QVManagerTest, TheFirstManagerLivesAcrossLoadsAndLaterCopiesRemoveThemselves) {
    scene.LoadSceneNow(0);
    scene.Frame(0.02f);
    ASSERT_TRUE(QVManager::instance == built[0].get());
    // Scene 0 is loaded twice in this loop, so with the first load three managers are built; scene
    // 1 adds none.
    for (int index : {1, 0, 1, 0}) {
        SCOPED_TRACE(index);
        scene.LoadSceneNow(index);
        scene.Frame(0.02f);
        EXPECT_TRUE(built[0]) << "kept across the load";
        EXPECT_TRUE(QVManager::instance == built[0].get());
    }
    ASSERT_EQ(built.size(), 3u);
    EXPECT_FALSE(built[1]);
    EXPECT_FALSE(built[2]);
    QVManager::OnGameStarted(2);
    EXPECT_EQ(events.size(), 1u) << "one manager, one event";
}

}  // namespace
}  // namespace game
