// The kill counter: held between 0 and the crowd's size, shown when it has a label.
#include "game/services/kill_manager.hpp"

#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

namespace game {
namespace {

struct KillCase {
    int start, value, maxValue, count;
};

TEST(KillManager, AddKillClampsBelowByZeroThenAboveByTheCrowdSize) {
    // The lower limit wins over the upper one. From 0, adding -1 gives -1, which becomes 0 and
    // stays there even with a maximum of -3. From 1, adding 1 gives 2, which is not below zero, so
    // the maximum of -3 applies and the count itself turns negative.
    for (KillCase c :
         {KillCase{3, 1, 3, 3}, KillCase{0, -1, 5, 0}, KillCase{2, 1, 5, 3}, KillCase{4, -1, 5, 3},
          KillCase{9, 1, 4, 4}, KillCase{0, -1, -3, 0}, KillCase{1, 1, -3, -3}}) {
        eng::Scene scene;
        KillManager* kills = scene.CreateObject("kills")->AddComponent<KillManager>();
        eng::Text* label = scene.CreateObject("label")->AddComponent<eng::Text>();
        kills->_killScore = label;
        // Set directly, so a case can begin above its maximum: 9 + 1 = 10 drops to 4.
        kills->_killCount = c.start;

        kills->AddKill(c.value, c.maxValue);

        EXPECT_EQ(kills->killCount(), c.count) << c.start << " + " << c.value << " max " << c.maxValue;
        EXPECT_EQ(label->text, "Kills: " + std::to_string(c.count));
    }
}

TEST(KillManager, CountsSilentlyWithoutALabel) {
    eng::Scene scene;
    KillManager* kills = scene.CreateObject("kills")->AddComponent<KillManager>();
    kills->AddKill(1, 10);
    kills->AddKill(1, 10);
    EXPECT_EQ(kills->killCount(), 2);
}

TEST(KillManager, LabelThatWasDestroyedIsSkipped) {
    eng::Scene scene;
    KillManager* kills = scene.CreateObject("kills")->AddComponent<KillManager>();
    eng::GameObject* label = scene.CreateObject("label");
    kills->_killScore = label->AddComponent<eng::Text>();
    scene.Destroy(label);
    // The frame lets the destruction take effect, so the kill below meets a label reference whose
    // object is gone.
    scene.Frame(0.016f);
    kills->AddKill(1, 10);
    EXPECT_EQ(kills->killCount(), 1);
}

}  // namespace
}  // namespace game
