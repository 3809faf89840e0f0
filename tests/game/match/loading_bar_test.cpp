#include "game/match/loading_bar.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/match/scene_indices.hpp"
#include "game/match/scene_ui.hpp"

namespace game {
namespace {

constexpr float kDt = 1.0f / 64;
constexpr double kOpenTime = 0.5, kCloseTime = 0.9, kHoldTime = 3;

// The two scenes of the build: the loading screen with its loader, and a game scene with the
// screen transition (its backdrop as in the game: shown and closed before it starts).
class LoadingBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.RegisterScene(kLoadingScene, [this](eng::Scene& s) {
            loader = s.CreateObject("LoadingBar")->AddComponent<LoadingBar>();
        });
        scene.RegisterScene(kGameScene, [this](eng::Scene& s) {
            eng::GameObject* root = s.CreateObject("Transition");
            auto* ui = root->AddComponent<SceneUI>();
            ui->_background = s.CreateObject("Background", root->transform());
            ui->_finishBackground = s.CreateObject("FinishBackground", root->transform());
            transition = ui;
        });
    }

    // Runs frames until t and returns the game time of the first frame at whose end the active
    // scene was `index`, or a negative time when it never was.
    double RunUntilScene(int index, double until) {
        while (eng::Time::time + 1e-9 < until) {
            scene.Frame(kDt);
            if (scene.activeSceneIndex() == index) return eng::Time::time;
        }
        return -1;
    }

    eng::Log::Silence quiet;
    eng::Log::Capture log;
    eng::Scene scene;
    eng::Ref<LoadingBar> loader;
    eng::Ref<SceneUI> transition;
};

TEST_F(LoadingBarTest, TheGameSceneLoadsHeldBackAndTakesOverOnceTheScreenWasUpForThreeSeconds) {
    // At launch, and when a later game comes back to the loading screen.
    for (double entry : {0.0, 7.3}) {
        SCOPED_TRACE(entry);
        eng::Time::time = entry;
        scene.LoadSceneNow(kLoadingScene);
        scene.Frame(kDt);  // the loader starts
        const double start = eng::Time::time;
        ASSERT_TRUE(loader);
        const std::shared_ptr<eng::AsyncOperation> op = loader->opeartion;
        ASSERT_TRUE(op);
        EXPECT_EQ(op->buildIndex, kGameScene);

        while (eng::Time::time + kDt + 1e-9 < start + kHoldTime) {
            scene.Frame(kDt);
            ASSERT_EQ(scene.activeSceneIndex(), kLoadingScene) << "at " << eng::Time::time;
            EXPECT_FALSE(op->allowSceneActivation);
            EXPECT_FALSE(op->isDone);
        }
        EXPECT_GE(op->progress, 0.9f) << "loaded in the background while held";

        const double switched = RunUntilScene(kGameScene, start + kHoldTime + 1);
        EXPECT_GE(switched, start + kHoldTime - 1e-9);
        EXPECT_LT(switched, start + kHoldTime + kDt + 1e-9);
        EXPECT_TRUE(op->isDone);
        EXPECT_FALSE(loader) << "the loading screen was replaced";
        EXPECT_TRUE(transition);
    }
}

TEST_F(LoadingBarTest, FromALossToTheNextGameTheScreenClosesHoldsOnTheLoadingScreenAndOpens) {
    eng::Time::time = 0;
    scene.LoadSceneNow(kGameScene);
    scene.Frame(kDt);
    EXPECT_EQ(log.Count("scene bashlady"), 1);
    while (eng::Time::time < 2) scene.Frame(kDt);

    const double lost = eng::Time::time;
    transition->FinishScene();
    const double loading = RunUntilScene(kLoadingScene, lost + 5);
    EXPECT_NEAR(loading, lost + kCloseTime, kDt);
    const double next = RunUntilScene(kGameScene, loading + 5);
    EXPECT_GE(next, loading + kHoldTime);
    EXPECT_LT(next, loading + kHoldTime + 2 * kDt + 1e-9);

    // The new game scene opens with its own transition.
    scene.Frame(kDt);
    EXPECT_EQ(log.Count("scene bashlady"), 2);
    ASSERT_TRUE(transition);
    EXPECT_TRUE(transition->_background->activeSelf());
    while (eng::Time::time + 1e-9 < next + kDt + kOpenTime) scene.Frame(kDt);
    EXPECT_FALSE(transition->_background->activeSelf()) << "open within half a second";
}

}  // namespace
}  // namespace game
