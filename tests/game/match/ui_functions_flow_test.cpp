// The match flow: panels, start and pause, orientation, continue, haptics and the publisher calls.
#include <gtest/gtest.h>

#include <climits>
#include <variant>

#include "tests/game/match/ui_functions_fixture.hpp"

namespace match_test {
namespace {

using game::UIFunctions;

// Records close requests without changing the scene, so a test can tell a reload through the
// transition from one that skips it, and can see whether a second request got through.
class TransitionProbe : public game::SceneTransition {
public:
    void FinishScene() override { ++closes; }
    int closes = 0;
    THRONG_FIELDS()
};

// Keeps a list of the counts it was given instead of just the last one, so one comparison checks
// both the value and that the city was opened exactly once.
class CityProbe : public game::CityTransition {
public:
    void CityScene(int unitCount) override { scores.push_back(unitCount); }
    std::vector<int> scores;
    THRONG_FIELDS()
};

class FlowTest : public MatchTest {
protected:
    // Call this after Load, because it writes into the controller of the scene that is loaded now.
    // With city false, _controlScenes is left untouched, and that is the case in which a win
    // continues like a loss.
    void AddTransitions(bool city) {
        transition = scene.CreateObject("Transition")->AddComponent<TransitionProbe>();
        ui()._sceneUI = transition;
        if (city) {
            this->city = scene.CreateObject("City")->AddComponent<CityProbe>();
            ui()._controlScenes = this->city;
        }
    }
    // Needs a match whose sole AI crowd is ai[0]. Two frames are required: the first refresh
    // without the crowd drops it from the list, and the next one sees the player alone and ends
    // the match. A failed ASSERT leaves this helper but not the test that called it.
    void Win() {
        Eliminate(ai[0]);
        Frames(2);
        ASSERT_TRUE(ui().winGame());
    }
    // One frame is enough here, one fewer than a win takes. Both flags are checked because
    // finishGame is set by either outcome and winGame tells them apart.
    void Lose() {
        Eliminate(player);
        Frames(1);
        ASSERT_TRUE(ui().finishGame());
        ASSERT_FALSE(ui().winGame());
    }
    TransitionProbe* transition = nullptr;
    CityProbe* city = nullptr;
};

TEST_F(FlowTest, TheStartPanelShowsUntilStartThenTheHudAndPauseStopsTheAICrowdsAgain) {
    Load({.ai = {4, 3}});
    for (const Crowd& c : ai) c.steering->_isStopped = false;
    EXPECT_TRUE(m.startPanel->activeSelf());
    EXPECT_FALSE(m.hud->activeSelf());
    EXPECT_FALSE(m.finishPanel->activeSelf());
    Frames(3);
    EXPECT_FALSE(player.roster->_gameStarted) << "the player's units cannot split before the start";

    EXPECT_TRUE(Events(UIFunctions::kPlayEvent).empty());
    ui().StartGame();
    EXPECT_EQ(Events(UIFunctions::kPlayEvent).size(), 1u);
    EXPECT_FALSE(m.startPanel->activeSelf());
    EXPECT_TRUE(m.hud->activeSelf());
    EXPECT_TRUE(player.roster->_gameStarted);
    for (const Crowd& c : ai) EXPECT_FALSE(c.steering->_isStopped);

    ui().PauseGame();
    for (const Crowd& c : ai) EXPECT_TRUE(c.steering->_isStopped);
    scene.Destroy(ai[0].holder.get());
    Frames(1);
    ui().StartGame();  // a crowd that is gone is skipped
    // The pause had stopped this crowd too, so a false here shows that StartGame went past the
    // destroyed entry and still reached the one after it.
    EXPECT_FALSE(ai[1].steering->_isStopped);
}

// The scene is built by hand so that the stop can be seen on its own. The flag is cleared first,
// the crowd list is filled after AddComponent returns, and no frame runs before the check, so the
// stop has to happen within the load itself.
TEST_F(FlowTest, CreationStopsTheAICrowds) {
    scene.RegisterScene(1, [this](eng::Scene& s) {
        Crowd c = MakeStubCrowd(s, "AI", 3, eng::Color::red(), true);
        c.steering->_isStopped = false;
        ai = {c};
        auto* ui = s.CreateObject("UI")->AddComponent<UIFunctions>();
        ui->_allCrowds = {c.crowd};
    });
    scene.LoadSceneNow(1);
    EXPECT_TRUE(ai[0].steering->_isStopped);
}

TEST_F(FlowTest, TheCameraAndTheFinishLayoutFollowTheScreensOrientationEveryFrame) {
    Load();
    struct Case {
        eng::Vec2 screen;
        float fieldOfView, pitch;
        bool landscape;
    };
    // The square screen counts as portrait, so landscape needs a width greater than the height.
    // The cases alternate within one loaded scene, which also shows that the change to landscape
    // is undone again.
    const Case cases[] = {
        {{1080, 1920}, 40, 45, false},
        {{1920, 1080}, 25, 48, true},
        {{1000, 1000}, 40, 45, false},
        {{2400, 1080}, 25, 48, true},
    };
    for (const Case& c : cases) {
        eng::Input::SetScreenSize(c.screen);
        Frames(1);
        EXPECT_FLOAT_EQ(m.camera->fieldOfView, c.fieldOfView) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(m.camera->transform()->eulerAngles().x, c.pitch, 1e-3f);
        EXPECT_EQ(m.landscape->activeSelf(), c.landscape);
        EXPECT_EQ(m.portrait->activeSelf(), !c.landscape);
    }
}

TEST_F(FlowTest, ContinueAfterALossReloadsThroughTheTransitionOnceAndLeavesWinCount) {
    Load();
    Frames(1);
    AddTransitions(true);
    Lose();
    ui().RestartGame();
    ui().RestartGame();
    EXPECT_EQ(transition->closes, 1) << "a second tap while the screen closes does nothing";
    EXPECT_TRUE(city->scores.empty());
    // The key has to be absent, not just unchanged. This differs from the level, which a loss does
    // write back.
    EXPECT_FALSE(store.HasKey("WinCount"));
}

TEST_F(FlowTest, ContinueAfterAWinCountsTheWinAndHandsThePlayersUnitsToTheCity) {
    // A negative count is lifted to zero before the win is added, so -3 becomes 1 and not -2.
    // Reading it with DurableInt also shows that the count was flushed by the time the city is
    // opened.
    store.SetInt("WinCount", -3);
    Load({.ai = {4}, .player = 17});
    Frames(1);
    AddTransitions(true);
    Win();
    ui().RestartGame();
    EXPECT_EQ(store.DurableInt("WinCount"), std::optional<int>(1));
    EXPECT_EQ(city->scores, std::vector<int>{17});
    EXPECT_EQ(transition->closes, 0);
}

TEST_F(FlowTest, AFullWinCountStaysAtTheIntRangeInsteadOfWrapping) {
    // Adding one to INT_MAX would overflow a signed int, which is undefined behaviour, so the
    // count has to be checked before it is raised.
    store.SetInt("WinCount", INT_MAX);
    Load({.ai = {4}});
    Frames(1);
    AddTransitions(true);
    Win();
    ui().RestartGame();
    EXPECT_EQ(store.DurableInt("WinCount"), std::optional<int>(INT_MAX));
}

TEST_F(FlowTest, WithoutACityContinueAfterAWinReloadsLikeALoss) {
    store.SetInt("WinCount", 2);
    Load({.ai = {4}});
    Frames(1);
    AddTransitions(false);
    Win();
    ui().RestartGame();
    EXPECT_EQ(transition->closes, 1);
    // The win is still counted, from 2 to 3, although the scene closes in the same way as after a
    // loss.
    EXPECT_EQ(store.GetInt("WinCount"), 3);
}

TEST_F(FlowTest, WithoutATransitionContinueLoadsTheLoadingScreen) {
    // Scene 0 has to be registered before the fallback can load it. No probe is attached in this
    // test, so the controller has no transition to ask.
    scene.RegisterScene(0, [](eng::Scene& s) { s.CreateObject("Loading"); });
    Load();
    Frames(1);
    Lose();
    ui().RestartGame();
    Frames(1);
    EXPECT_EQ(scene.activeSceneIndex(), 0);
}

TEST_F(FlowTest, CrowdsDestroyedTogetherWithTheControllerEndNoMatch) {
    Load();
    Frames(1);
    // The crowds go first, so the AI rosters ask a controller that no longer finds the player's crowd.
    scene.Destroy(player.holder.get());
    for (const Crowd& c : ai) scene.Destroy(c.holder.get());
    scene.Destroy(m.ui->gameObject());
    Frames(1);
    EXPECT_TRUE(haptics.pulses().empty());
    EXPECT_TRUE(Events(game::QVManager::kGameFinishedEvent).empty());
    // A win and a loss both write the level, so a key that is still absent shows that neither
    // ending ran.
    EXPECT_FALSE(store.HasKey("level"));
}

TEST_F(FlowTest, TheStoredSwitchTurnsHapticsOnOrOffAtStart) {
    struct Case {
        std::optional<int> stored;
        bool active;
    };
    // An absent key and -1 both leave haptics on; of the stored values tried here, -2 is the one
    // that turns them off.
    for (const Case& c : {Case{std::nullopt, true}, Case{-2, false}, Case{-1, true}, Case{5, true}}) {
        if (c.stored)
            store.SetInt("Vibration", *c.stored);
        else
            store.DeleteKey("Vibration");
        // Starting from the opposite state makes the check meaningful: a start that ignored the
        // stored value would leave haptics wrong in all four cases.
        haptics.SetActive(!c.active);
        Load();
        Frames(1);
        EXPECT_EQ(haptics.active(), c.active);
    }
    haptics.Clear();
    haptics.SetActive(true);
    ui().Vibrate();
    EXPECT_EQ(haptics.pulses(), std::vector<eng::HapticPulse>{eng::HapticPulse::Light});
}

TEST_F(FlowTest, StartReportsTheStoredLevelToThePublisherAndTheMatchLog) {
    Load();
    Frames(1);
    // Events from both loads pile up in one list, so index 0 belongs to the load without a stored
    // level and index 1 to the load after this write.
    store.SetInt("level", 7);
    Load();
    Frames(1);
    const auto started = Events(game::QVManager::kGameStartedEvent);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(std::get<int>(started[0][0].second), 1) << "level reads 1 when absent";
    EXPECT_EQ(std::get<int>(started[1][0].second), 7);
    const auto matches = Events(UIFunctions::kMatchStartEvent);
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(std::get<int>(matches[1][0].second), 7);
}

TEST_F(FlowTest, ThePublisherManagerOutlivesSceneLoadsAndStaysUnique) {
    Load();
    Frames(1);
    game::QVManager* first = game::QVManager::instance.get();
    ASSERT_NE(first, nullptr);
    // The count after one frame shows that one of the two managers is gone. The comparison after
    // the second Load shows that the older one stayed, so a newcomer must not take over the
    // instance.
    scene.CreateObject("Another")->AddComponent<game::QVManager>();
    Frames(1);
    EXPECT_EQ(scene.FindObjectsOfType<game::QVManager>().size(), 1u);
    Load();
    Frames(1);
    EXPECT_EQ(game::QVManager::instance.get(), first);
}

}  // namespace
}  // namespace match_test
