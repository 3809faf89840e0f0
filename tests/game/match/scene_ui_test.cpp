#include "game/match/scene_ui.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/match/loading_bar.hpp"
#include "game/match/scene_indices.hpp"

namespace game {
namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary, so 0.5 s is 32 frames
constexpr double kOpenTime = 0.5, kCloseTime = 0.9;

// What the screen showed at the end of each frame of the game scene.
struct Sample {
    double time;
    bool background, finish;
    float scale;
};

// Samples the transition after all updates, sequences and tweens of a frame.
class ScreenRecorder : public eng::Component {
public:
    void LateUpdate() override {
        SceneUI* ui = transition.get();
        if (!ui) return;
        eng::GameObject* bg = ui->_background.get();
        eng::GameObject* finish = ui->_finishBackground.get();
        samples->push_back(
            {eng::Time::time, bg->activeSelf(), finish->activeSelf(), bg->transform()->localScale().x});
    }
    eng::Ref<SceneUI> transition;
    std::vector<Sample>* samples = nullptr;
};

class SceneUITest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.RegisterScene(kLoadingScene, [](eng::Scene& s) { s.CreateObject("LoadingScreen"); });
        scene.RegisterScene(kGameScene, [this](eng::Scene& s) {
            eng::GameObject* root = s.CreateObject("Transition");
            ui = root->AddComponent<SceneUI>();
            eng::GameObject* bg = s.CreateObject("Background", root->transform());
            eng::GameObject* finish = s.CreateObject("FinishBackground", root->transform());
            // Authored the opposite way round, so the opening has to set every part itself.
            bg->SetActive(false);
            bg->transform()->SetLocalScale({7, 7, 7});
            ui->_background = bg;
            ui->_finishBackground = finish;
            auto* rec = s.CreateObject("Recorder")->AddComponent<ScreenRecorder>();
            rec->transition = ui;
            rec->samples = &samples;
        });
        scene.LoadSceneNow(kGameScene);
    }

    void RunUntil(double t) {
        while (eng::Time::time + 1e-9 < t) scene.Frame(kDt);
    }
    // The first sample at or after t.
    const Sample& At(double t) const {
        for (const Sample& s : samples)
            if (s.time + 1e-9 >= t) return s;
        return samples.back();
    }

    eng::Log::Silence quiet;
    eng::Log::Capture log;
    eng::ServicesScope services;
    eng::Scene scene;
    SceneUI* ui = nullptr;
    std::vector<Sample> samples;
};

TEST_F(SceneUITest, TheOpeningGrowsTheBackdropFromClosedToOpenInHalfASecondThenHidesBoth) {
    RunUntil(1.0);
    EXPECT_EQ(log.Count("scene bashlady"), 1);
    ASSERT_FALSE(samples.empty());

    // Shown from the first frame (the one the scene starts in), growing all the way, the full
    // backdrop never in sight.
    const Sample& first = samples.front();
    const double start = first.time;
    EXPECT_TRUE(first.background);
    EXPECT_GT(first.scale, ui->scaleSecond());
    EXPECT_LT(first.scale, ui->scaleSecond() + (ui->scaleFirst() - ui->scaleSecond()) * 0.1f);
    float last = 0;
    for (const Sample& s : samples) {
        EXPECT_FALSE(s.finish) << "at " << s.time;
        if (s.time + 1e-9 >= start + kOpenTime) break;
        EXPECT_TRUE(s.background) << "at " << s.time;
        EXPECT_GT(s.scale, last) << "at " << s.time;
        last = s.scale;
    }
    EXPECT_FLOAT_EQ(last, ui->scaleFirst());  // fully open before it goes
    EXPECT_FALSE(At(start + kOpenTime).background);
    EXPECT_FALSE(At(1.0).background);
}

TEST_F(SceneUITest, TheClosingShrinksTheBackdropForNineTenthsOfASecondThenLoadsTheLoadingScreen) {
    RunUntil(2.0);
    const float open = ui->scaleFirst(), closed = ui->scaleSecond();
    ui->FinishScene();
    EXPECT_EQ(log.Count("scene tamalandy"), 1);
    // At once: open and shown, the full backdrop hidden.
    EXPECT_TRUE(ui->_background->activeSelf());
    EXPECT_FALSE(ui->_finishBackground->activeSelf());
    EXPECT_FLOAT_EQ(ui->_background->transform()->localScale().x, open);
    samples.clear();

    RunUntil(2.0 + kCloseTime - kDt);
    EXPECT_EQ(scene.activeSceneIndex(), kGameScene) << "replaced before the closing ended";
    float last = open;
    for (const Sample& s : samples) {
        EXPECT_TRUE(s.background) << "at " << s.time;
        EXPECT_FALSE(s.finish) << "at " << s.time;
        EXPECT_LT(s.scale, last) << "at " << s.time;
        last = s.scale;
    }
    EXPECT_NEAR(last, closed, 1.0f);

    RunUntil(2.0 + kCloseTime + kDt);
    EXPECT_EQ(scene.activeSceneIndex(), kLoadingScene);
    ASSERT_FALSE(samples.empty());
    EXPECT_TRUE(samples.back().finish) << "the last frame of the game scene is fully covered";
    EXPECT_FLOAT_EQ(samples.back().scale, closed);
    EXPECT_NE(scene.Find("LoadingScreen"), nullptr);
    EXPECT_EQ(scene.Find("Transition"), nullptr);
}

}  // namespace
}  // namespace game
