// The giant's cell, both ways: the change into the cell with the view handed over, the cell's walk with
// its animations and kept height, re-forming on an eaten inhabitant, reuse of the one cell, and a giant
// that stays whole when nothing could bring it back.
#include <gtest/gtest.h>

#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using eng::Vec3;

// A giant with a cell template and two inhabitants. They stand far from the origin on either side,
// so the giant meets one only when a test teleports it there.
class CellTest : public CityTest {
protected:
    void SetUp() override {
        cellTemplate = MakeCellTemplate();
        giant = MakeGiant({0, 0, 0});
        giant->SetCellUnit(cellTemplate);
        giant->SetScore(1);
        first = MakeInhabitant({{100, 0, 100}, {100, 0, 101}}, 100);
        second = MakeInhabitant({{-100, 0, 100}, {-100, 0, 101}}, 100);
        city = MakeCityAI(giant);
        Frames(1);
    }
    // Runs whole frames until the given time after t0. Measuring from a fixed start lets a test
    // name moments of one change without adding up the overshoot of each step. The small slack
    // stops rounding in the summed time from costing an extra frame.
    void RunUntil(double t0, double seconds) {
        while (eng::Time::time - t0 < seconds - 1e-4) Frames(1);
    }
    /// CreateCell and the 0.3 s it takes; returns the cell.
    eng::GameObject* BecomeCell() {
        giant->CreateCell();
        // Slightly past 0.3 s, so the handover frame has certainly run.
        RunFor(0.32f);
        return giant->oldCell();
    }
    /// The walking cell touches inhabitant ai; returns the time of the contact.
    double EatWithCell(game::AICharacterControl* ai) {
        // The contact is found in the frame after the teleport, and the time is read after that
        // frame, so later offsets count from the contact.
        Teleport(giant->oldCell()->GetComponent<game::CellMovement>(), ai->transform()->position());
        Frames(1);
        return eng::Time::time;
    }
    // Usable only once the cell has been made, as oldCell is null before that.
    game::CellMovement* Mover() const { return giant->oldCell()->GetComponent<game::CellMovement>(); }
    eng::Animator* CellAnimator() const {
        // The animator sits on the cell's first child, not on its root.
        return giant->oldCell()->transform()->GetChild(0)->gameObject()->GetComponent<eng::Animator>();
    }

    eng::GameObject* cellTemplate = nullptr;
    game::CharacterControl* giant = nullptr;
    game::AICharacterControl* first = nullptr;
    game::AICharacterControl* second = nullptr;
    game::CityAIControl* city = nullptr;
};

TEST_F(CellTest, TheGiantShrinksAndTheCellTakesOverTheStickAndTheView) {
    // A spot off the origin in all three axes shows that the cell takes the giant's position,
    // height included.
    Teleport(giant, {7, 0.5f, -3});
    const double t0 = eng::Time::time;
    giant->CreateCell();
    EXPECT_TRUE(giant->isCellCreated());
    EXPECT_FALSE(camera->follow) << "the view stops at once";

    // The cell appears at 0.2 s; just before that the giant is already shrinking and the parent is
    // still empty.
    RunUntil(t0, 0.18);
    EXPECT_EQ(cellParent->childCount(), 0);
    EXPECT_LT(giant->transform()->localScale().x, 4);
    RunUntil(t0, 0.2);
    ASSERT_EQ(cellParent->childCount(), 1);
    eng::GameObject* cell = giant->oldCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform()->parent(), cellParent);
    EXPECT_EQ(cell->tag, "CharacterCell");
    EXPECT_LT(Vec3::Distance(cell->transform()->position(), {7, 0.5f, -3}), 1e-4f);
    EXPECT_LT(cell->transform()->localScale().x, 1.2f) << "it pops up from the giant's size";
    // From 0.2 to 0.3 s both are in play: the cell grows while the giant stays active.
    EXPECT_TRUE(giant->gameObject()->activeSelf());

    // The whole handover falls at 0.3 s: the cell has its full size, the view and the stick are
    // its own, the giant is switched off and the event is sent.
    RunUntil(t0, 0.3);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.2f);
    EXPECT_EQ(camera->follow.get(), cell->transform());
    EXPECT_EQ(Mover()->joystick(), stick);
    EXPECT_FALSE(giant->gameObject()->activeSelf());
    ASSERT_EQ(events.Named("cell").size(), 1u);
    EXPECT_EQ(events.Named("cell")[0].Str("state"), "entered");
}

TEST_F(CellTest, ASecondChangeIsIgnoredWhileTheCellWalksOrTheGiantReforms) {
    giant->CreateCell();
    RunFor(0.1f);
    // The first change is 0.1 s old here, so a second one, if accepted, would leave two cells or
    // two events.
    giant->CreateCell();
    RunFor(0.3f);
    EXPECT_EQ(cellParent->childCount(), 1);
    EXPECT_EQ(events.Named("cell").size(), 1u);

    const double eaten = EatWithCell(first);
    ASSERT_TRUE(giant->gameObject()->activeSelf());
    RunUntil(eaten, 0.1);
    // Re-forming lasts 0.25 s, so the giant is active again but still busy. Had this call been
    // accepted, the giant would be switched off by the end of the next 0.5 s.
    giant->CreateCell();  // re-forming
    RunFor(0.5f);
    EXPECT_TRUE(giant->gameObject()->activeSelf());
    EXPECT_FALSE(giant->oldCell()->activeSelf());
    EXPECT_FALSE(giant->isCellCreated());
}

TEST_F(CellTest, EatingAnInhabitantReformsTheGiantOnItsSpot) {
    BecomeCell();
    // Place and score are read before the contact, while the inhabitant is still untouched.
    const Vec3 spot = first->transform()->position();
    const int s = first->GetScore();
    const double t0 = EatWithCell(first);

    EXPECT_TRUE(giant->gameObject()->activeSelf());
    EXPECT_FALSE(giant->oldCell()->activeSelf());
    EXPECT_EQ(camera->follow.get(), giant->transform());
    // The giant had score 1 from the setup and kept it through its time as a cell.
    EXPECT_EQ(giant->GetScore(), 1 + s);
    EXPECT_LT(Vec3::Distance(giant->transform()->position(), spot), 1e-4f);
    EXPECT_FALSE(giant->_characterController->enabled()) << "no contacts while re-forming";

    // It swells to 5, then settles at 3 with a larger label; the controller comes back at 0.25 s.
    RunUntil(t0, 0.14);
    EXPECT_FLOAT_EQ(giant->transform()->localScale().x, 5);
    RunUntil(t0, 0.24);
    EXPECT_FLOAT_EQ(giant->transform()->localScale().x, 3);
    EXPECT_FLOAT_EQ(giant->_scoreBack->localScale().x, 1.7f);
    // The size has settled, but the change is not over: the flag clears together with the return
    // of the controller, between 0.24 and 0.26 s.
    EXPECT_TRUE(giant->isCellCreated());
    EXPECT_FALSE(giant->_characterController->enabled());
    RunUntil(t0, 0.26);
    EXPECT_FALSE(giant->isCellCreated());
    EXPECT_TRUE(giant->_characterController->enabled());
    ASSERT_EQ(events.Named("cell").size(), 2u);
    EXPECT_EQ(events.Named("cell")[1].Str("state"), "left");
    EXPECT_EQ(events.Named("cell")[1].Int("score"), 1 + s);
}

TEST_F(CellTest, TheOneCellIsReusedAndKeepsItsFirstHeight) {
    // Must be done before the first cell is made, as the start height is recorded once and never
    // taken again.
    cellParent->SetPosition({0, 1, 0});  // the cell first comes into play one unit up
    eng::GameObject* cell = BecomeCell();
    EXPECT_FLOAT_EQ(Mover()->startYPos(), 1);
    Push(1, 0);
    EXPECT_FLOAT_EQ(cell->transform()->position().y, 1) << "pinned back at its first move";
    Release();

    EatWithCell(first);
    RunFor(0.3f);
    giant->SetScore(1);
    // The giant stands at height 0 now, so the reused cell appears there rather than at its
    // recorded height of 1.
    Teleport(giant, {30, 0, 0});
    EXPECT_EQ(BecomeCell(), cell) << "the same object, made once per game";
    EXPECT_EQ(cellParent->childCount(), 1);
    EXPECT_LT(Vec3::Distance(cell->transform()->position(), {30, 0, 0}), 1e-4f);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.2f);
    Push(0, 1);
    // The first move lifts the cell from 0 back to 1, which shows that the height from its first
    // use still rules.
    EXPECT_FLOAT_EQ(cell->transform()->position().y, 1);
    EXPECT_FLOAT_EQ(Mover()->startYPos(), 1);
}

TEST_F(CellTest, TheCellWalksByTheStickWithItsAnimations) {
    eng::GameObject* cell = BecomeCell();
    game::PlayerParts* parts = cell->GetComponent<game::PlayerParts>();
    // Animation speeds are compared with this cell's own starting speed, so the checks hold
    // whatever that value is.
    const float idleTempo = parts->startSpeed();

    // Touch held, stick centred: the cell stands idle.
    Frame(true, kTouch);
    const Vec3 at = cell->transform()->position();
    Hold(3);
    EXPECT_EQ(cell->transform()->position(), at);
    EXPECT_FLOAT_EQ(CellAnimator()->speed, idleTempo);

    // A turn to the right plays the right turn; once the heading settles, the turn stops.
    Push(1, 0);
    // A single frame is enough to start the turn, and too short to finish it.
    Hold(1);
    EXPECT_TRUE(CellAnimator()->GetBool("Sag"));
    EXPECT_FALSE(CellAnimator()->GetBool("Cep"));
    // Taken while the cell is still turning. The z drift over the next 30 frames stays near zero,
    // so the cell moves along the stick at once instead of following its heading.
    const Vec3 from = cell->transform()->position();
    Hold(30);
    EXPECT_FALSE(CellAnimator()->GetBool("Sag"));
    EXPECT_FALSE(CellAnimator()->GetBool("Cep"));
    EXPECT_FLOAT_EQ(CellAnimator()->speed, idleTempo + 0.5f) << "walking";
    const Vec3 way = cell->transform()->position() - from;
    // A speed of 15 over 30 frames of kFrame each.
    EXPECT_NEAR(way.x, 30 * 15 * kFrame, 1e-2f);
    EXPECT_NEAR(way.z, 0, 1e-3f);
    EXPECT_GT(Vec3::Dot(cell->transform()->forward(), {1, 0, 0}), 0.999f);
    // The label faces the view whatever the heading.
    EXPECT_LT(eng::Quat::Angle(Mover()->_score->rotation(), eng::Quat::Euler(58, 0, 0)), 0.1f);

    // And back to the left.
    Push(-1, 0.05f);
    // The push is slightly off a straight reversal. An exact half turn has no shorter side, so the
    // small second part is what settles the turn as a left one.
    Hold(2);
    EXPECT_TRUE(CellAnimator()->GetBool("Cep"));
    Release();
    EXPECT_FLOAT_EQ(CellAnimator()->speed, idleTempo);
}

TEST_F(CellTest, WithNoInhabitantLeftTheGiantStaysWhole) {
    // Nothing could turn a cell back into the giant, and only the giant can take the ramp.
    for (game::AICharacterControl* ai : {first, second}) {
        // The giant eats both inhabitants itself, without becoming a cell.
        Teleport(giant, ai->transform()->position());
        Frames(1);
    }
    ASSERT_FALSE(city->AnyInhabitantLeft());
    // Eating raised the score; it goes back to 1, as in the other tests, so that the missing
    // inhabitants are what differs.
    giant->SetScore(1);
    giant->CreateCell();
    RunFor(0.5f);
    EXPECT_FALSE(giant->isCellCreated());
    EXPECT_TRUE(giant->gameObject()->activeSelf());
    // The change was refused at the start, so no cell was ever made.
    EXPECT_EQ(giant->oldCell(), nullptr);
    EXPECT_EQ(camera->follow.get(), giant->transform());
}

// One moment at which an inhabitant is eaten while the giant is still turning into a cell. The
// cell shows at 0.2 s and takes over at 0.3 s, so the cases fall on either side of the first
// moment and before the second.
struct EatenDuringChange {
    const char* what;
    float at;        // seconds into the change
    bool byTheCell;  // the cell, shown from 0.2 s, eats rather than the giant
    // The other inhabitant is eaten before the change begins, which leaves one to be eaten during
    // it.
    bool eatsTheLast;
};
class CellEatenDuringChange : public CellTest, public ::testing::WithParamInterface<EatenDuringChange> {};

// Accepts either ending, a giant made whole again or a walking cell, as long as a cell still has
// someone to eat.
TEST_P(CellEatenDuringChange, ThePlayerIsNeverLeftACellThatNothingTurnsBack) {
    const EatenDuringChange& c = GetParam();
    if (c.eatsTheLast) {
        Teleport(giant, first->transform()->position());
        Frames(2);
        // Back at the origin with score 1, the giant starts the change as it does in the other
        // cases.
        Teleport(giant, {0, 0, 0});
        giant->SetScore(1);
    }
    const double t0 = eng::Time::time;
    giant->CreateCell();
    RunUntil(t0, c.at);
    // When only the last one is left it is second, since first was eaten above.
    game::AICharacterControl* eaten = c.eatsTheLast ? second : first;
    if (c.byTheCell) {
        EatWithCell(eaten);
    } else {
        Teleport(giant, eaten->transform()->position());
        Frames(1);
    }
    // Long enough for the slowest case: at 0.1 s the change has 0.2 s to go, and re-forming takes
    // 0.25 s more.
    RunFor(0.6f);
    if (giant->isCellCreated()) {
        // A walking cell is fine while someone is left to turn it back.
        game::AICharacterControl* left = !first->gone() ? first : !second->gone() ? second : nullptr;
        // Stops here when nobody is left, as the next step would use a null inhabitant.
        ASSERT_NE(left, nullptr) << "a cell that nothing can turn back";
        EatWithCell(left);
        RunFor(0.5f);
    }
    EXPECT_TRUE(giant->gameObject()->activeSelf());
    EXPECT_FALSE(giant->isCellCreated());
    EXPECT_EQ(camera->follow.get(), giant->transform());
    // The cell may never have been made, as when the last inhabitant is eaten at 0.1 s, so it is
    // checked only if it exists.
    if (giant->oldCell()) {
        EXPECT_FALSE(giant->oldCell()->activeSelf());
    }
    // The giant settles at 3 after re-forming; a smaller size would mean that it was left partly
    // shrunk.
    EXPECT_GE(giant->transform()->localScale().x, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellEatenDuringChange,
    ::testing::Values(EatenDuringChange{"GiantEatsTheLastBeforeTheCellShows", 0.1f, false, true},
                      EatenDuringChange{"GiantEatsTheLastWhileTheCellShows", 0.24f, false, true},
                      EatenDuringChange{"CellEatsOneBeforeItTakesOver", 0.24f, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CellTest, AGiantWithNoCellTemplateStaysWhole) {
    // Replaces the template given in the setup with null; the request must then change nothing,
    // even with both inhabitants still there.
    giant->SetCellUnit(nullptr);
    giant->CreateCell();
    RunFor(0.5f);
    EXPECT_FALSE(giant->isCellCreated());
    EXPECT_TRUE(giant->gameObject()->activeSelf());
}

}  // namespace
}  // namespace city_test
