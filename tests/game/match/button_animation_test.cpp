#include "game/match/button_animation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"

namespace game {
namespace {

constexpr float kDt = 1.0f / 64;

enum class Phase { Rest, Grow, Shrink };

// A control with the pulse, made active at game time 0.
class ButtonAnimationTest : public ::testing::Test {
protected:
    ButtonAnimation* Make(const std::function<void(ButtonAnimation&)>& author = {}) {
        eng::GameObject* control = scene.CreateObject("StartButton");
        control->SetActive(false);
        pulse = control->AddComponent<ButtonAnimation>();
        if (author) author(*pulse);
        control->SetActive(true);
        return pulse;
    }
    float Scale() const { return pulse->transform()->localScale().x; }
    void RunUntil(double t) {
        while (eng::Time::time + 1e-9 < t) scene.Frame(kDt);
    }
    // What the scale does over the next frame.
    Phase PhaseNow() {
        const float before = Scale();
        scene.Frame(kDt);
        const float after = Scale();
        if (after > before + 1e-5f) return Phase::Grow;
        if (after < before - 1e-5f) return Phase::Shrink;
        return Phase::Rest;
    }

    eng::ServicesScope services;
    eng::Scene scene;
    ButtonAnimation* pulse = nullptr;
};

TEST_F(ButtonAnimationTest, APulseRestsGrowsShrinksAndRestsAgainOnItsAuthoredTimes) {
    struct Case {
        const char* name;
        std::function<void(ButtonAnimation&)> author;
        float top;
        // Samples in the middle of each phase of the first two pulses.
        std::vector<std::pair<double, Phase>> timeline;
    };
    const std::vector<Case> cases = {
        // Defaults: rest 0.5, grow 0.5, shrink 0.3, rest 0.5, a pulse every 1.3 s.
        {"defaults",
         {},
         1.3f,
         {{0.25, Phase::Rest},
          {0.75, Phase::Grow},
          {1.15, Phase::Shrink},
          {1.55, Phase::Rest},
          {2.05, Phase::Grow},
          {2.45, Phase::Shrink},
          {2.85, Phase::Rest}}},
        {"authored",
         [](ButtonAnimation& b) {
             b._firstSpeed = 0.25f;
             b._secondSpeed = 0.5f;
             b._waitTime = 0.25f;
             b._firstScale = {1.6f, 1.6f, 1.6f};
             b._secondScale = {0.8f, 0.8f, 0.8f};
         },
         1.6f,
         {{0.12, Phase::Rest},
          {0.37, Phase::Grow},
          {0.75, Phase::Shrink},
          {1.12, Phase::Rest},
          {1.37, Phase::Grow},
          {1.75, Phase::Shrink},
          {2.12, Phase::Rest}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Time::time = 0;
        Make(c.author);
        float highest = 0;
        for (auto [time, phase] : c.timeline) {
            while (eng::Time::time + 1e-9 < time) {
                scene.Frame(kDt);
                highest = std::max(highest, Scale());
            }
            EXPECT_EQ(PhaseNow(), phase) << "at " << time;
        }
        EXPECT_NEAR(highest, c.top, 1e-3f);
        EXPECT_NEAR(Scale(), pulse->_secondScale.x, 1e-3f) << "back at rest";
        scene.Destroy(pulse->gameObject());
        scene.Frame(kDt);
    }
}

// Hidden (or switched off) during the first rest and shown again: the pulse starts over with the
// full rest, instead of growing on the old schedule.
TEST_F(ButtonAnimationTest, AControlHiddenMidPulseAndShownAgainRestartsWithTheRest) {
    const std::vector<std::pair<const char*, std::function<void(ButtonAnimation&, bool)>>> ways = {
        {"object", [](ButtonAnimation& b, bool on) { b.gameObject()->SetActive(on); }},
        {"component", [](ButtonAnimation& b, bool on) { b.SetEnabled(on); }},
    };
    for (const auto& [name, show] : ways) {
        SCOPED_TRACE(name);
        eng::Time::time = 0;
        Make();
        RunUntil(0.2);
        show(*pulse, false);
        EXPECT_FALSE(pulse->animating());
        RunUntil(0.4);
        show(*pulse, true);
        EXPECT_TRUE(pulse->animating());

        RunUntil(0.7);  // the old schedule would be growing since 0.5
        EXPECT_EQ(PhaseNow(), Phase::Rest);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
        RunUntil(1.15);  // 0.4 + rest 0.5, then growing until 1.4
        EXPECT_EQ(PhaseNow(), Phase::Grow);
        scene.Destroy(pulse->gameObject());
        scene.Frame(kDt);
    }
}

TEST_F(ButtonAnimationTest, StartingARunningPulseKeepsTheOneSequenceAndStoppingEndsIt) {
    Make();
    RunUntil(0.25);
    pulse->StartAnimation();
    RunUntil(0.9);  // a second sequence would have started another grow at 0.75
    EXPECT_EQ(scene.tweens().activeCount(), 1u);

    pulse->StopAnimation();
    EXPECT_FALSE(pulse->animating());
    RunUntil(3);
    EXPECT_EQ(PhaseNow(), Phase::Rest) << "no pulse after the stop";
    EXPECT_NEAR(Scale(), 1.3f, 1e-3f) << "the grow that was under way still ends";

    pulse->StartAnimation();
    EXPECT_TRUE(pulse->animating());
    RunUntil(3.25);
    EXPECT_EQ(PhaseNow(), Phase::Rest);
    RunUntil(4.15);  // rest until 3.5, a grow that is already at the top until 4.0, then the shrink
    EXPECT_EQ(PhaseNow(), Phase::Shrink);
}

}  // namespace
}  // namespace game
