// The city's inhabitants: closed routes with their timing, scores from 2 to 9, being eaten once by the
// giant or the cell, and the materials and links handed out by CityAIControl.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using eng::Vec3;

// Runs inhabitants through a simulated city: MakeInhabitant lays out a route, MakeCityAI then
// brings the city up, and Frames steps it so that walking, contacts and shrinking advance
// together. A test puts the giant or its cell on an inhabitant with Teleport and must step a frame
// before looking, since the contact is found in that frame's physics step. Times are counted from
// a moment the test has noted, in frames of 0.02 s.
class InhabitantTest : public CityTest {
protected:
    // Steps whole frames until the given time after t0. The 1e-4 of slack absorbs rounding in the
    // summed frame times; without it a target such as 1.2 could be missed by a hair and cost one
    // frame more.
    void RunUntil(double t0, double seconds) {
        while (eng::Time::time - t0 < seconds - 1e-4) Frames(1);
    }
    static Vec3 Pos(const game::AICharacterControl* ai) { return ai->transform()->position(); }
    static bool Near(Vec3 a, Vec3 b) { return Vec3::Distance(a, b) < 1e-3f; }
};

TEST_F(InhabitantTest, WalksItsRouteAsAClosedLoopOneLegPerStretchOfTime) {
    const Vec3 a{0, 0, 0}, b{10, 0, 0}, c{10, 0, 30};
    game::AICharacterControl* ai = MakeInhabitant({a, b, c}, 1.0f);
    // Placed well off the route, so the check for the first point passes only if coming up moves
    // the inhabitant there.
    ai->transform()->SetPosition({50, 0, 50});
    MakeCityAI(nullptr);
    const double t0 = eng::Time::time;
    EXPECT_TRUE(Near(Pos(ai), a)) << "starts on its first point";
    EXPECT_TRUE(ai->_animator->GetBool("Walk"));

    // Each leg: a 0.2 s turn, then 1 s of walking, however long the leg.
    RunUntil(t0, 0.18);
    // 0.18 s is one frame short of the 0.2 s turn: still on a, but already facing b.
    EXPECT_TRUE(Near(Pos(ai), a));
    EXPECT_GT(Vec3::Dot(ai->transform()->forward(), {1, 0, 0}), 0.999f);
    RunUntil(t0, 0.7);
    // Half a second into the walk. The wide bounds ask only that the leg is under way, not how the
    // speed is spread over it.
    EXPECT_GT(Pos(ai).x, 0.5f);
    EXPECT_LT(Pos(ai).x, 10);
    // A leg takes 0.2 + 1 = 1.2 s, so the arrivals fall at 1.2, 2.4, 3.6 and 4.8 s although the
    // legs measure 10, 30 and about 31.6.
    RunUntil(t0, 1.2);
    EXPECT_TRUE(Near(Pos(ai), b));
    RunUntil(t0, 2.4);
    EXPECT_TRUE(Near(Pos(ai), c)) << "the long leg takes the same time";
    // The second pass starts with the way back to the first point.
    RunUntil(t0, 2.6);
    EXPECT_GT(Vec3::Dot(ai->transform()->forward(), (a - c).normalized()), 0.999f);
    RunUntil(t0, 3.6);
    EXPECT_TRUE(Near(Pos(ai), a));
    RunUntil(t0, 4.8);
    EXPECT_TRUE(Near(Pos(ai), b));

    // The label keeps facing the view whatever the heading.
    EXPECT_LT(eng::Quat::Angle(ai->_scoreBack->rotation(), eng::Quat::Euler(58, 0, 0)), 0.1f);
}

TEST_F(InhabitantTest, ScoresRunFromTwoToNineAndShowOnTheLabel) {
    // With eight possible scores, 300 evenly drawn inhabitants make a missing score practically
    // impossible, so no fixed seed is needed.
    for (int i = 0; i < 300; ++i) MakeInhabitant({});
    MakeCityAI(nullptr);
    std::set<int> seen;
    for (game::AICharacterControl* ai : inhabitants) {
        seen.insert(ai->GetScore());
        EXPECT_EQ(ai->_scoreText->text, std::to_string(ai->GetScore()));
    }
    // The set is sorted, so its ends are the lowest and highest score; eight distinct values from
    // 2 to 9 leave no gap.
    EXPECT_EQ(*seen.begin(), 2);
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(seen.size(), 8u);
}

TEST_F(InhabitantTest, TheGiantEatsAnInhabitantOnceWithABounce) {
    game::CharacterControl* giant = MakeGiant({-30, 0, 0});
    // Ten units in 100 s is nearly standing still, so the route hardly matters while the times
    // after the meal are checked.
    game::AICharacterControl* ai = MakeInhabitant({{0, 0, 0}, {0, 0, 10}}, 100);
    MakeCityAI(giant);
    giant->SetScore(10);
    const int s = ai->GetScore();
    Frames(1);

    Teleport(giant, Pos(ai));
    Frames(1);
    // Taken after the contact frame, so the swelling and shrinking below are timed from the meal
    // itself.
    const double eaten = eng::Time::time;
    EXPECT_TRUE(ai->isKilled());
    EXPECT_EQ(giant->GetScore(), 10 + s);
    EXPECT_EQ(LightPulses(), 1);
    ASSERT_EQ(events.Named("inhabitant_eaten").size(), 1u);
    EXPECT_EQ(events.Named("inhabitant_eaten")[0].Str("by"), "giant");
    EXPECT_EQ(events.Named("inhabitant_eaten")[0].Int("score"), s);

    // The giant leaves and touches it again while it shrinks: nothing more.
    Teleport(giant, {-30, 0, 0});
    Frames(1);
    Teleport(giant, Pos(ai));
    Frames(1);
    EXPECT_EQ(giant->GetScore(), 10 + s);
    EXPECT_EQ(LightPulses(), 1);

    // The eater swells by a fifth for 0.1 s and returns; the inhabitant shrinks and goes at 0.25 s.
    RunUntil(eaten, 0.08);
    // A fifth more than the resting 4 is 4.8. The check at 0.16 s expects exactly 4 again, so the
    // points gained leave no lasting change in size.
    EXPECT_NEAR(giant->transform()->localScale().x, 4.8f, 1e-3f);
    RunUntil(eaten, 0.16);
    EXPECT_NEAR(giant->transform()->localScale().x, 4, 1e-3f);
    // Frames land on 0.24 and 0.26, one on each side of the 0.25 s at which the inhabitant goes.
    RunUntil(eaten, 0.24);
    EXPECT_TRUE(ai->gameObject()->activeSelf());
    RunUntil(eaten, 0.26);
    EXPECT_FALSE(ai->gameObject()->activeSelf());
    EXPECT_NEAR(ai->transform()->localScale().x, 0.1f, 1e-3f);
    EXPECT_EQ(events.Named("inhabitant_eaten").size(), 1u);
}

TEST_F(InhabitantTest, OnlyTheGiantAndItsCellEat) {
    game::AICharacterControl* ai = MakeInhabitant({{0, 0, 0}, {0, 0, 10}}, 100);
    MakeCityAI(nullptr);
    // Tagged like the giant but without its component, and an untagged walker.
    for (const char* tag : {"Character", "Untagged"}) {
        eng::GameObject* walker = scene.CreateObject(tag);
        walker->tag = tag;
        walker->AddComponent<eng::CharacterController>();
        Frames(2);
        // Switched off before the next tag is tried, so each walker is tested alone.
        walker->SetActive(false);
    }
    EXPECT_FALSE(ai->isKilled());
    EXPECT_TRUE(ai->gameObject()->activeSelf());
    EXPECT_EQ(LightPulses(), 0);
}

TEST_F(InhabitantTest, TheCellEatingOneBringsTheGiantBackOnItsSpot) {
    game::CharacterControl* giant = MakeGiant({-30, 0, 0});
    game::AICharacterControl* ai = MakeInhabitant({{0, 0, 0}, {40, 0, 0}}, 2);
    game::CityAIControl* city = MakeCityAI(giant);
    giant->SetScore(1);
    eng::GameObject* cell = scene.Instantiate(MakeCellTemplate(), cellParent);
    cell->transform()->SetPosition({-60, 0, 0});
    giant->gameObject()->SetActive(false);
    // The current time is passed by value and so stays fixed as the start, while the clock read
    // inside the loop moves on.
    RunUntil(eng::Time::time, 1.0);  // halfway along its first leg
    const int s = ai->GetScore();

    // The contact comes in the frame's physics step, before the inhabitant walks on.
    const Vec3 spot = Pos(ai);
    Teleport(cell->GetComponent<game::CellMovement>(), spot);
    Frames(1);
    EXPECT_TRUE(ai->isKilled());
    EXPECT_FALSE(cell->activeSelf());
    EXPECT_TRUE(giant->gameObject()->activeSelf());
    // The giant was inactive meanwhile, yet its score of 1 was kept and the meal is added to it.
    EXPECT_EQ(giant->GetScore(), 1 + s);
    EXPECT_TRUE(Near(giant->transform()->position(), spot)) << "where the inhabitant stood as it was eaten";
    EXPECT_EQ(camera->follow.get(), giant->transform());
    EXPECT_EQ(ai->cityAIControl(), city);
    EXPECT_EQ(events.Named("inhabitant_eaten")[0].Str("by"), "cell");
}

TEST_F(InhabitantTest, ACellWithNoWayBackLeavesTheInhabitantAlone) {
    // An inhabitant that CityAIControl never linked could not bring the giant back.
    game::AICharacterControl* ai = MakeInhabitant({{0, 0, 0}, {0, 0, 10}}, 100);
    // MakeCityAI is not called here, so the test switches the inhabitant on itself and the link to
    // the city stays unset.
    ai->gameObject()->SetActive(true);
    eng::GameObject* cell = scene.Instantiate(MakeCellTemplate(), cellParent);
    Teleport(cell->GetComponent<game::CellMovement>(), Pos(ai));
    Frames(1);
    EXPECT_FALSE(ai->isKilled());
    EXPECT_TRUE(cell->activeSelf());
}

TEST_F(InhabitantTest, MaterialsGoToTheFirstInhabitantsOneEachAndEveryOneGetsItsLink) {
    // A fixed seed makes the random dealing repeat from run to run.
    eng::Random::InitState(7);
    for (int i = 0; i < 5; ++i) MakeInhabitant({});
    std::vector<eng::Material> materials(3);
    for (int i = 0; i < 3; ++i) materials[i].name = "m" + std::to_string(i);
    game::CityAIControl* city = MakeCityAI(nullptr, materials);
    std::set<std::string> given;
    for (int i = 0; i < 3; ++i) given.insert(inhabitants[i]->_renderer->material.name);
    // Comparing sets accepts the materials in whatever order they were dealt, but a material given
    // twice would leave the set short.
    EXPECT_EQ(given, (std::set<std::string>{"m0", "m1", "m2"}));
    EXPECT_EQ(inhabitants[3]->_renderer->material.name, "authored");
    EXPECT_EQ(inhabitants[4]->_renderer->material.name, "authored");
    // Each material is taken out of the list as it is dealt, which is why three run out before the
    // last two inhabitants.
    EXPECT_TRUE(city->_allSkins.empty());
    for (game::AICharacterControl* ai : inhabitants) EXPECT_EQ(ai->cityAIControl(), city);
}

TEST_F(InhabitantTest, ARouteWithoutTwoDistinctPointsStandsStillAndCanStillBeEaten) {
    game::CharacterControl* giant = MakeGiant({-30, 0, 0});
    // Both points are the same, so there is no direction to turn to and no leg to walk.
    game::AICharacterControl* ai = MakeInhabitant({{5, 0, 5}, {5, 0, 5}});
    MakeCityAI(giant);
    Frames(100);
    EXPECT_TRUE(Near(Pos(ai), {5, 0, 5}));
    Teleport(giant, {5, 0, 5});
    Frames(1);
    EXPECT_TRUE(ai->isKilled());
}

TEST_F(InhabitantTest, AnInhabitantIsLeftUntilTheLastIsEaten) {
    game::CharacterControl* giant = MakeGiant({-30, 0, 0});
    MakeInhabitant({{0, 0, 0}, {0, 0, 1}}, 100);
    MakeInhabitant({{20, 0, 0}, {20, 0, 1}}, 100);
    game::CityAIControl* city = MakeCityAI(giant);
    EXPECT_TRUE(city->AnyInhabitantLeft());
    Teleport(giant, {0, 0, 0});
    Frames(1);
    EXPECT_TRUE(city->AnyInhabitantLeft());
    Teleport(giant, {20, 0, 0});
    // One frame after the contact is far less than the 0.25 s of shrinking, so the answer must
    // come from the kill and not from the object being inactive.
    Frames(1);
    EXPECT_FALSE(city->AnyInhabitantLeft()) << "one being eaten counts as gone";
}

}  // namespace
}  // namespace city_test
