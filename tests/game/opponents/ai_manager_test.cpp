/*
 * Checks how the director dresses the AI crowds, fences in the big ones and reports when too many
 * are gone. Build seeds the random numbers and fills the director's lists of crowds and skins
 * while the scene loads; the first frame then starts the director, which hands out skins before
 * the crowds make their units. From there a pass runs every three seconds, and the tests follow it
 * through the log and the steering boxes. Sizes, skins and corners all go by a crowd's place among
 * the AI crowds.
 */
#include "game/opponents/ai_manager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

using namespace game;
using crowd_test::CrowdRig;
using eng::Color;
using eng::Vec2;

namespace {

// The tests count border changes by this text, so it has to stay the same as the line the director
// logs.
constexpr const char* kLog = "*******BORDER CHANGED*********";

// Keeps one AI crowd together with the steering that holds its box and the label that takes its
// colour, all at the same index as in the director's AI list.
struct AiRig {
    CrowdRig rig;
    eng::Ref<AICrowdMovement> steering;
    eng::Ref<eng::Text> label;
};

/// An arena with the player's crowd and AI crowds of the given sizes, far apart, each AI crowd with
/// its (stopped) steering and a count label, the director listing them all, and `skins` skin templates.
class AIManagerTest : public ::testing::Test {
protected:
    // The seed is set before the scene loads, and the skin test replays the draws from it.
    // Anything here that drew from the shared generator before the director does would put that
    // replay out of step.
    void Build(const std::vector<int>& aiUnits, int skins, int playerUnits = 5, uint64_t seed = 3) {
        eng::Random::InitState(seed);
        arena.Load([&](eng::Scene& s) {
            authored = crowd_test::MakeUnitTemplate(s, Color::white(), "Authored");
            for (int i = 0; i < skins; ++i) {
                // Seven skins give f from 1/8 to 7/8, so the colours differ from each other, and
                // the fixed blue of 0.5 keeps them apart from the authored white.
                const float f = static_cast<float>(i + 1) / static_cast<float>(skins + 1);
                skinList.push_back(
                    crowd_test::MakeUnitTemplate(s, Color{f, 1 - f, 0.5f, 1}, "Skin" + std::to_string(i)));
            }
            auto* canvas = s.CreateObject("AI scores")->AddComponent<eng::Canvas>();
            player = crowd_test::MakeCrowd(s, authored, {0, 0, 0}, playerUnits, true, "Player");
            player.crowd->gameObject()->name = "You";
            director = s.CreateObject("AIManager")->AddComponent<AIManager>();
            // The player's crowd goes first in the list, so the director has to tell it apart from
            // the AI crowds and not count it in their indices.
            director->_allCrowds.push_back(player.crowd);
            for (size_t i = 0; i < aiUnits.size(); ++i) {
                // Crowds stand 30 apart at z 60: index 0 at x -80, index 5 at x 70, away from the
                // player at the origin.
                const float x = -80 + 30 * static_cast<float>(i);
                AiRig ai;
                ai.rig = crowd_test::MakeCrowd(s, authored, {x, 0, 60}, aiUnits[i], false, "AI holder");
                ai.rig.crowd->gameObject()->name = "AI " + std::to_string(i);
                auto* label = s.CreateObject("score", canvas->transform());
                label->AddComponent<eng::RectTransform>();
                ai.label = label->AddComponent<eng::Text>();
                auto* steering = ai.rig.crowd->gameObject()->AddComponent<AICrowdMovement>();
                steering->_scoreRect = label->GetComponent<eng::RectTransform>();
                steering->_allUnitsMain = ai.rig.roster->transform();
                ai.steering = steering;
                director->_allCrowds.push_back(ai.rig.crowd);
                ais.push_back(ai);
            }
            // The list order matters because a skin is drawn by its index.
            for (eng::GameObject* skin : skinList) director->_allSkins.push_back(skin);
        });
    }
    // The order is both x limits, then both z limits; the expected boxes below are written the
    // same way.
    static std::vector<float> Box(const AICrowdMovement& s) {
        return {s._borderX_1, s._borderX_2, s._borderZ_1, s._borderZ_2};
    }

    crowd_test::CrowdArena arena;
    eng::GameObject* authored = nullptr;
    std::vector<eng::GameObject*> skinList;
    CrowdRig player;
    AIManager* director = nullptr;
    std::vector<AiRig> ais;
};

const std::vector<float> kDefaultBox{-90, 90, -90, 90};

// ---- skins ------------------------------------------------------------------------------------------

TEST_F(AIManagerTest, EveryAiCrowdWearsADifferentSkinDrawnInListOrder) {
    Build({3, 3, 3, 3, 3}, 7, 5, 21);
    arena.Frames(1);

    // The same draws from the same seed: index 0..n-1 of what is left, for each AI crowd in turn.
    eng::Random draws(21);
    // A copy of the director's skin list by name, shortened in step with it.
    std::vector<std::string> left{"Skin0", "Skin1", "Skin2", "Skin3", "Skin4", "Skin5", "Skin6"};
    std::set<const eng::GameObject*> worn;
    for (size_t i = 0; i < ais.size(); ++i) {
        SCOPED_TRACE(i);
        // The upper bound is exclusive: with seven skins left the draw is 0 to 6, and with three
        // left 0 to 2.
        const int pick = draws.Range(0, static_cast<int>(left.size()));
        const std::string expected = left[static_cast<size_t>(pick)];
        // Erasing moves the later skins down, so after Skin2 is taken, index 2 means Skin3. The
        // director must close the gap the same way for the names to match.
        left.erase(left.begin() + pick);
        CrowdControl& crowd = *ais[i].rig.crowd;
        EXPECT_EQ(crowd.GetUnitTemplate()->name, expected);
        EXPECT_EQ(crowd.gameObject()->name, expected) << "the crowd takes the skin's name";
        EXPECT_EQ(ais[i].label->color, crowd.GetUnitColor()) << "the label takes the skin's colour";
        // The crowds start after the director, so their first units are already made from the skin.
        EXPECT_EQ(ais[i].rig.unit(0)->GetComponent<PlayerModifier>()->GetSkinColor(), crowd.GetUnitColor());
        // Collecting the template pointers shows that no skin was given out twice.
        worn.insert(crowd.GetUnitTemplate());
    }
    EXPECT_EQ(worn.size(), 5u);
    EXPECT_EQ(director->_allSkins.size(), 2u) << "skins given away leave the list";
    EXPECT_EQ(player.crowd->GetUnitTemplate(), authored) << "the player's crowd is not dressed";
    EXPECT_EQ(player.crowd->gameObject()->name, "You");
    ASSERT_EQ(director->_aiCrowds.size(), 5u);
    // The AI list keeps the order of the crowd list without the player, which is what ties a
    // corner to a crowd.
    for (size_t i = 0; i < ais.size(); ++i) EXPECT_EQ(director->_aiCrowds[i], ais[i].steering.get());
    EXPECT_EQ(eng::Application::targetFrameRate, 60);
}

class AIManagerSkinCountTest : public AIManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AIManagerSkinCountTest, CrowdsBeyondTheSkinsKeepTheirTemplateAndName) {
    const int skins = GetParam();
    Build({3, 3, 3, 3}, skins);
    arena.Frames(1);
    for (size_t i = 0; i < ais.size(); ++i) {
        CrowdControl& crowd = *ais[i].rig.crowd;
        // With 2 skins, crowds 0 and 1 are dressed while 2 and 3 keep what they had; with 0 skins
        // nobody is dressed.
        const bool dressed = static_cast<int>(i) < skins;
        EXPECT_EQ(crowd.GetUnitTemplate() == authored, !dressed) << i;
        EXPECT_EQ(crowd.gameObject()->name == "AI " + std::to_string(i), !dressed) << i;
        EXPECT_EQ(ais[i].label->color, crowd.GetUnitColor()) << "labels take the colour either way";
    }
    if (skins == 0) {
        for (auto& ai : ais) EXPECT_EQ(ai.label->color, Color::white()) << "the authored template's colour";
    }
}

// 0 covers an empty skin list, and 2 covers one that runs out halfway through the four crowds.
INSTANTIATE_TEST_SUITE_P(Skins, AIManagerSkinCountTest, ::testing::Values(0, 2));

// ---- border passes ----------------------------------------------------------------------------------

TEST_F(AIManagerTest, EveryThreeSecondsCrowdsAbove44AreHeldToTheirCorner) {
    eng::Log::Capture log;
    // AI index:       0   1   2   3   4; the player's crowd is big too.
    const std::vector<int> sizes{44, 45, 46, 10, 45};
    Build(sizes, 7, 50);
    arena.Frames(1);
    for (size_t i = 0; i < ais.size(); ++i) ASSERT_EQ(ais[i].rig.count(), sizes[i]);
    arena.RunFor(2.9f);
    EXPECT_EQ(log.Count(kLog), 0) << "the first pass comes 3 s after the start";
    for (auto& ai : ais) EXPECT_EQ(Box(*ai.steering), kDefaultBox);

    arena.RunFor(0.2f);
    // Indices 1, 2 and 4 hold 45, 46 and 45 units. The player's 50 would make a fourth line if it
    // were counted.
    EXPECT_EQ(log.Count(kLog), 3) << "one line per AI crowd above 44, none for the player's";
    // The corner follows the index and not the size: indices 1 and 4 both have 45 units but get
    // different boxes.
    const std::vector<std::vector<float>> expected{
        kDefaultBox,           // exactly 44 keeps its box
        {-80, -10, -80, -10},  // 45
        {-10, 80, -10, 80},    // index 2: x and z both -10..80
        kDefaultBox,           // small
        {0, 90, 0, 90},
    };
    for (size_t i = 0; i < ais.size(); ++i) EXPECT_EQ(Box(*ais[i].steering), expected[i]) << i;

    // The second pass falls at about 6 s. The boxes already have their values, yet the line is
    // logged again: 3 + 3 = 6.
    arena.RunFor(3);
    EXPECT_EQ(log.Count(kLog), 6) << "the same crowds get the same line at every pass";
}

TEST_F(AIManagerTest, ANarrowedBoxStaysWhenTheCrowdShrinksAndSurvivesARename) {
    eng::Log::Capture log;
    Build({45, 50}, 7);
    arena.Frames(1);
    arena.RunFor(3.1f);
    ASSERT_EQ(log.Count(kLog), 2);
    // The first crowd loses units; the second is renamed, as the match controller does.
    for (int i = 0; i < 10; ++i) ais[0].rig.unit(static_cast<size_t>(i))->gameObject()->SetActive(false);
    ais[1].rig.crowd->gameObject()->name = "Rex";
    arena.Frames(10);  // the formation step drops the inactive units
    // 45 - 10 = 35, which is below the limit before the second pass comes.
    ASSERT_EQ(ais[0].rig.count(), 35);
    // The box is opened by hand so that the second pass has something to narrow; otherwise the old
    // values would pass the last check without it.
    ais[1].steering->SetBorder({-90, 90}, {-90, 90});
    arena.RunFor(3);
    // Two lines from the first pass and one for the crowd of 50 make 3.
    EXPECT_EQ(log.Count(kLog), 3) << "only the crowd still above 44 is named in the second pass";
    EXPECT_EQ(Box(*ais[0].steering), (std::vector<float>{-90, -20, -90, -20})) << "never widened again";
    EXPECT_EQ(Box(*ais[1].steering), (std::vector<float>{-80, -10, -80, -10})) << "found by its new name";
}

TEST_F(AIManagerTest, ASixthAiCrowdHasNoCornerAndKeepsItsBox) {
    eng::Log::Capture log;
    // The first five are small and stay unfenced, so a log line or a changed box could come only
    // from the sixth. Its 45 units are above the limit, but corners exist for indices 0 to 4.
    Build({3, 3, 3, 3, 3, 45}, 7);
    arena.Frames(1);
    arena.RunFor(3.1f);
    EXPECT_EQ(log.Count(kLog), 0);
    EXPECT_EQ(Box(*ais[5].steering), kDefaultBox);
}

TEST_F(AIManagerTest, PassesEndWithTheDirectorsObjectAndSkipRemovedCrowds) {
    eng::Log::Capture log;
    Build({45, 45}, 7);
    arena.Frames(1);
    // The crowd goes after the director has started, so the director has already listed it and the
    // pass must cope with a crowd that no longer exists.
    arena.scene.Destroy(ais[0].rig.holder.get());
    arena.RunFor(3.1f);
    EXPECT_EQ(log.Count(kLog), 1) << "the removed crowd is skipped";
    director->gameObject()->SetActive(false);
    // Six seconds would hold two more passes if the sequence were still running.
    arena.RunFor(6);
    EXPECT_EQ(log.Count(kLog), 1);
    director->gameObject()->SetActive(true);
    arena.RunFor(6);
    EXPECT_EQ(log.Count(kLog), 1) << "re-activation does not bring the ended sequence back";
}

TEST_F(AIManagerTest, CrowdCountHoldsWhileFewerThanThreeCrowdsAreGone) {
    Build({3, 3, 3, 3, 3}, 7);
    arena.Frames(1);
    // The index is the number of crowds gone: the answer is still true at two and turns false at
    // three.
    const bool expected[] = {true, true, true, false, false};
    for (int gone = 0; gone <= 4; ++gone) {
        EXPECT_EQ(director->CheckCrowdCount(), expected[gone]) << gone << " gone";
        // The crowd is removed after the check, so round 0 sees all five and round 3 sees two
        // left. The frame lets the removal take effect before the next check.
        arena.scene.Destroy(ais[static_cast<size_t>(gone)].rig.holder.get());
        arena.Frames(1);
    }
}

}  // namespace
