/*
 * Steps a computer-steered crowd one frame at a time and checks where its node, its wander point
 * and its label end up. One view test, from the player towards the average of the active units,
 * links the two halves: in view the node is clamped near its box and the label follows the crowd,
 * out of view the node is free and the label clings to the screen edge. The tests place the node
 * and the units separately, so that each effect can be told apart. The end of a crowd and the edge
 * finder, fed with hand-made planes, are checked last.
 */
#include "game/opponents/ai_crowd_movement.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/opponents/view_exit.hpp"
#include "tests/game/opponents/opponents_fixture.hpp"

using namespace game;
using namespace game::test;
using eng::Vec2;
using eng::Vec3;

namespace {

struct Box {
    float x1, x2, z1, z2;
};

// The border takes one pair for the x range and one for the z range, not two corner points.
void SetBox(AICrowdMovement& s, Box b) { s.SetBorder({b.x1, b.x2}, {b.z1, b.z2}); }

// The edges count as inside and the height is ignored, as the box only limits x and z.
bool Inside(Vec3 p, Box b) { return p.x >= b.x1 && p.x <= b.x2 && p.z >= b.z1 && p.z <= b.z2; }

// ---- wandering --------------------------------------------------------------------------------------

using AiWanderTest = OpponentsTest;

TEST_F(AiWanderTest, StoppedCrowdNeitherMovesNorPlacesItsLabel) {
    AiCrowd c = MakeCrowd({5, 0, 5}, {{5, 0, 5}});
    c.steering->_speed = 30;
    c.steering->_isStopped = true;
    // A place unrelated to the crowd, so that any placement of the label would show.
    c.label->transform()->SetPosition({100, 200, 0});
    Frames(30);
    EXPECT_EQ(c.steering->transform()->position(), Vec3(5, 0, 5));
    EXPECT_EQ(c.label->transform()->position(), Vec3(100, 200, 0));
    EXPECT_EQ(c.steering->randPos(), Vec3(5, 0, 5)) << "no wander point is drawn while stopped";
    // Even the average stays at its initial zero: a stopped crowd skips the whole update, not just
    // the walking.
    EXPECT_EQ(c.steering->avaragePos, Vec3());
}

TEST_F(AiWanderTest, FirstRunningFrameDrawsAPointAndAStillCrowdNeverDrawsAnother) {
    AiCrowd c = MakeCrowd({5, 2, 5}, {{5, 0, 5}});  // _speed keeps its default 0
    Frames(1);
    const Vec3 first = c.steering->randPos();
    EXPECT_NE(first, Vec3(5, 2, 5)) << "the start point is the node itself, within 3 of it";
    EXPECT_FLOAT_EQ(first.y, 2) << "a wander point keeps the node's height";
    Frames(120);
    // With speed 0 the node never comes within 3 of the drawn point, so nothing triggers another
    // draw.
    EXPECT_EQ(c.steering->randPos(), first);
    EXPECT_EQ(c.steering->transform()->position(), Vec3(5, 2, 5));
}

TEST_F(AiWanderTest, DrawsXThenZUniformlyFromTheBox) {
    AiCrowd c = MakeCrowd({5, 1, 5}, {{5, 0, 5}});
    SetBox(*c.steering, {-80, -10, 20, 60});
    // A twin generator with the same seed predicts the draws. An extra draw, or z drawn before x,
    // would give another point.
    eng::Random expected(11);
    eng::Random::InitState(11);
    Frames(1);
    // Two separate statements fix the order of the draws; as arguments of a single call their
    // order would be unspecified in C++.
    const float x = expected.Range(-80.0f, -10.0f);
    const float z = expected.Range(20.0f, 60.0f);
    EXPECT_EQ(c.steering->randPos(), Vec3(x, 1, z));
}

TEST_F(AiWanderTest, WalksInAStraightLineAtItsSpeed) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{0, 0, 0}});
    c.steering->_speed = 12;
    Frames(1);
    const Vec3 target = c.steering->randPos();
    const Vec3 step = c.steering->transform()->position();
    // The crowd starts at the origin, so its position is also its step: 12 / 60 = 0.2 in one
    // frame, and 2 after ten.
    EXPECT_NEAR(step.magnitude(), 12 * kFrame, 1e-4f);
    EXPECT_NEAR(Vec3::Dot(step.normalized(), target.normalized()), 1, 1e-5f) << "straight at the point";
    Frames(9);
    EXPECT_NEAR(c.steering->transform()->position().magnitude(), 10 * 12 * kFrame, 1e-3f);
    EXPECT_EQ(c.steering->randPos(), target) << "the point far away is kept";
}

TEST_F(AiWanderTest, ALongStepLandsExactlyOnThePoint) {
    // A degenerate box pins the point; a step longer than the way lands on it, not past it.
    AiCrowd c = MakeCrowd({0, 0, 0}, {{0, 0, 0}});
    SetBox(*c.steering, {8, 8, 6, 6});
    // 3000 a second is 50 in one frame, while the point at (8, 6) is only 10 away.
    c.steering->_speed = 60 * 50;
    Frames(1);
    EXPECT_EQ(c.steering->transform()->position(), Vec3(8, 0, 6));
}

struct WanderCase {
    const char* name;
    Box box;
};

class AiWanderBoxTest : public OpponentsTest, public ::testing::WithParamInterface<WanderCase> {};

TEST_P(AiWanderBoxTest, EveryPointLiesInTheBoxAndIsReplacedOnlyWithinThreeOfIt) {
    const Box box = GetParam().box;
    AiCrowd c = MakeCrowd({0, 3, 0}, {{0, 0, 0}});
    SetBox(*c.steering, box);
    c.steering->_speed = 40;
    Frames(1);
    EXPECT_TRUE(Inside(c.steering->randPos(), box));
    std::set<std::pair<float, float>> seen;
    // Holds the node's place before each frame. One frame both replaces the point and walks on, so
    // the distance to the old point must be taken from here and not from the place after the step.
    Vec3 previous = c.steering->randPos(), before = c.steering->transform()->position();
    for (int frame = 0; frame < 1500; ++frame) {
        Frames(1);
        const Vec3 now = c.steering->randPos();
        if (now != previous) {
            EXPECT_LE(Vec3::Distance(before, previous), AICrowdMovement::kReachDistance)
                << "a point is replaced only once the node came within 3 of it";
            EXPECT_TRUE(Inside(now, box)) << now.x << ", " << now.z;
            EXPECT_FLOAT_EQ(now.y, 3);
            // Collects distinct points. The checks in this branch run only when a point changes,
            // so the count after the loop also proves that they ran.
            seen.insert({now.x, now.z});
        }
        previous = now;
        before = c.steering->transform()->position();
    }
    EXPECT_GE(seen.size(), 10u) << "the crowd keeps roaming";
}

// Thin is 1 deep, less than the reach distance of 3, and FirstCorner leaves the starting node
// outside its box.
INSTANTIATE_TEST_SUITE_P(Boxes, AiWanderBoxTest,
                         ::testing::Values(WanderCase{"Default", {-90, 90, -90, 90}},
                                           WanderCase{"FirstCorner", {-90, -20, -90, -20}},
                                           WanderCase{"FarCorner", {0, 90, 0, 90}},
                                           WanderCase{"Thin", {-10, 80, 4, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- border clamp -----------------------------------------------------------------------------------

struct ClampCase {
    const char* name;
    bool hasPlayer;
    Vec3 unit;      // where the crowd's one unit stands: in view or out of it
    Vec3 node;      // where the node stands (a still crowd: _speed 0)
    Vec3 expected;  // the node after one frame
};

class AiClampTest : public OpponentsTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(AiClampTest, InViewTheNodeIsHeldWithinOneOfTheBox) {
    const ClampCase& k = GetParam();
    AiCrowd c = MakeCrowd(k.node, {k.unit});
    // Without a player there is nobody to measure the view from, and the crowd is treated as in
    // view.
    if (!k.hasPlayer) c.steering->_mainCrowd = nullptr;
    SetBox(*c.steering, {-90, -20, -90, -20});
    Frames(1);
    // One unit of slack widens the range to -91 to -19 on both axes: 50 comes back to -19, -95 to
    // -91, and -19.5 is left alone although it is outside the box. The height is never clamped.
    EXPECT_TRUE(Near(c.steering->transform()->position(), k.expected, 1e-5f));
}

// A unit at x = 10 is in view and one at x = 60 is not. The first and fourth cases differ only in
// that, so they show that the units decide and not the node.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiClampTest,
    ::testing::Values(ClampCase{"InViewBeyondTheBox", true, {10, 0, 0}, {50, 4, 50}, {-19, 4, -19}},
                      ClampCase{"InViewWithinTheSlack", true, {10, 0, 0}, {-19.5f, 0, -89}, {-19.5f, 0, -89}},
                      ClampCase{"InViewBelowTheBox", true, {10, 0, 0}, {-95, 0, -30}, {-91, 0, -30}},
                      ClampCase{"OutOfViewNotClamped", true, {60, 0, 0}, {50, 4, 50}, {50, 4, 50}},
                      ClampCase{"NoPlayerAlwaysClamped", false, {60, 0, 0}, {50, 4, 50}, {-19, 4, -19}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiWanderTest, CrowdInViewIsHeldAtTheBorderUntilItLeavesTheView) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{10, 0, 0}});
    Frames(1);
    const Vec3 point = c.steering->randPos();
    // Narrow the box so that the wander point lies well outside it on both axes.
    const Box box{point.x + 10, point.x + 20, point.z + 10, point.z + 20};
    SetBox(*c.steering, box);
    c.steering->_speed = 30;
    // Starts inside the new box. The old point is 10 before its near corner and the clamp holds
    // the node 1 before it, so 9 remain on each axis, about 12.7 in all, well beyond the reach of
    // 3.
    c.steering->transform()->SetPosition({box.x1 + 5, 0, box.z1 + 5});
    Frames(120);
    EXPECT_TRUE(Near(c.steering->transform()->position(), {box.x1 - 1, 0, box.z1 - 1}, 1e-4f));
    EXPECT_EQ(c.steering->randPos(), point) << "held short of the point, it draws no new one";

    // Out of view nothing holds it: it reaches the old point, then draws one inside the box.
    c.units->GetChild(0)->SetPosition({60, 0, 0});
    // The frame limit ends the loop if the crowd stays held, and the check below then fails
    // instead of hanging.
    for (int i = 0; i < 600 && c.steering->randPos() == point; ++i) Frames(1);
    EXPECT_NE(c.steering->randPos(), point);
    // Changing the border keeps the point already drawn; the new box counts only from the next
    // draw.
    EXPECT_TRUE(Inside(c.steering->randPos(), box));
}

// ---- label placement --------------------------------------------------------------------------------

using AiLabelTest = OpponentsTest;

TEST_F(AiLabelTest, InViewTheLabelEasesTowardsTheCrowdOnScreen) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{8, 0, 2}, {12, 0, -2}});
    c.label->transform()->SetPosition({100, 100, 0});
    Frames(1);
    // The average of 8 and 12 is 10, and that of 2 and -2 is 0.
    EXPECT_TRUE(Near(c.steering->avaragePos, {10, 0, 0}, 1e-5f));
    const Vec3 screen = camera->WorldToScreenPoint({10, 0, 0});
    const Vec3 start{100, 100, 0};
    // The label covers 4 / 60 of the remaining way in this frame, so it eases in rather than
    // jumps.
    EXPECT_TRUE(Near(c.label->transform()->position(), start + (screen - start) * (4 * kFrame), 1e-2f));
    // 1000 / 60 is about 17, and the fraction is held at 1; without that limit the label would fly
    // far past the crowd.
    c.steering->_scoreSpeed = 1000;  // a rate beyond one per frame snaps
    Frames(1);
    EXPECT_TRUE(Near(c.label->transform()->position(), screen, 1e-2f));
    EXPECT_NEAR(screen.x, 500 + 10 / kViewHalf * 500, 0.1f);
    EXPECT_NEAR(screen.z, kCameraHeight, 1e-3f) << "the label takes the depth as its z";
}

TEST_F(AiLabelTest, OnlyActiveUnitsMakeTheAverage) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{4, 0, 0}, {100, 0, 100}, {8, 0, 0}});
    c.units->GetChild(1)->gameObject()->SetActive(false);
    Frames(1);
    // (4 + 8) / 2 = 6. Counting the inactive unit too would give x = 112 / 3, about 37.
    EXPECT_TRUE(Near(c.steering->avaragePos, {6, 0, 0}, 1e-5f));
}

struct SideCase {
    const char* name;
    Vec3 unit;
    Vec2 screen;  // the edge point on the screen
    // Lies beyond the 0 to 1 range on the side of the exit, for example 1.5 on the right.
    Vec2 pivot;
    eng::TextAnchor alignment;
};

class AiLabelSideTest : public OpponentsTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(AiLabelSideTest, OutOfViewTheLabelClingsToTheEdgeTowardsTheCrowd) {
    const SideCase& k = GetParam();
    AiCrowd c = MakeCrowd({0, 0, 0}, {k.unit});
    c.label->transform()->SetPosition({500, 500, 0});
    Frames(1);
    // First frame: the pivot moves 7 / 60 of the way from (0, 0), the label 16 / 60 towards the edge.
    EXPECT_TRUE(Near(c.label->pivot(), k.pivot * (7 * kFrame), 1e-4f));
    const Vec3 edge{k.screen.x, k.screen.y, kCameraHeight}, start{500, 500, 0};
    EXPECT_TRUE(Near(c.label->transform()->position(), start + (edge - start) * (16 * kFrame), 0.1f));
    EXPECT_EQ(c.text->alignment, k.alignment);
    // After 180 more frames both easings have practically run out, so the final values can be
    // compared directly.
    Frames(180);
    EXPECT_TRUE(Near(c.label->pivot(), k.pivot, 1e-3f)) << "out of view the pivot is not eased back";
    EXPECT_TRUE(Near(c.label->transform()->position(), edge, 0.1f));
}

// In Oblique the direction is (3, 0, 1), so when it reaches the right edge it has risen a third of
// the half height: 500 + 500 / 3, about 667.
INSTANTIATE_TEST_SUITE_P(
    Sides, AiLabelSideTest,
    ::testing::Values(
        SideCase{"Left", {-60, 0, 0}, {0, 500}, {-0.5f, 0.5f}, eng::TextAnchor::MiddleLeft},
        SideCase{"Right", {60, 0, 0}, {1000, 500}, {1.5f, 0.5f}, eng::TextAnchor::MiddleRight},
        SideCase{"Bottom", {0, 0, -60}, {500, 0}, {0.5f, -0.5f}, eng::TextAnchor::MiddleCenter},
        SideCase{"Top", {0, 0, 60}, {500, 1000}, {0.5f, 1.5f}, eng::TextAnchor::MiddleCenter},
        SideCase{
            "Oblique", {60, 0, 20}, {1000, 500 + 500 / 3.0f}, {1.5f, 0.5f}, eng::TextAnchor::MiddleRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiLabelTest, InViewThePivotSettlesBetweenTheCentreAndTheExitSide) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{10, 0, 0}});
    Frames(1);
    const float k = 7 * kFrame;
    EXPECT_TRUE(Near(c.label->pivot(), Vec2{1.5f, 0.5f} * k, 1e-5f)) << "eased towards the right side first";
    EXPECT_EQ(c.text->alignment, eng::TextAnchor::MiddleRight);
    Frames(600);
    // Fixed point of: towards the side target t, label takes it, back towards the centre m.
    const Vec2 t{1.5f, 0.5f}, m{0.5f, 0.5f};
    // With k = 7 / 60 the label gets L = p + (t - p) * k, and then p = L + (m - L) * k. Solving
    // both for L gives this formula: about 1.03 for x, while y stays 0.5.
    const Vec2 settled = (t + m * (1 - k)) / (2 - k);
    EXPECT_TRUE(Near(c.label->pivot(), settled, 1e-4f));
    EXPECT_GT(c.label->pivot().x, 0.5f);
    EXPECT_LT(c.label->pivot().x, 1.5f);
}

TEST_F(AiLabelTest, WithoutAPlayerTheLabelFollowsTheCrowdAndEasesToTheCentre) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{60, 0, 0}});
    c.steering->_mainCrowd = nullptr;
    // None of the sides sets this alignment, so it would show any change made without a side.
    c.text->alignment = eng::TextAnchor::UpperLeft;
    c.steering->_scoreSpeed = 1000;
    Frames(1);
    EXPECT_TRUE(Near(c.label->transform()->position(), camera->WorldToScreenPoint({60, 0, 0}), 1e-2f));
    EXPECT_TRUE(Near(c.label->pivot(), {0, 0}, 1e-6f)) << "no side: the label takes the untouched pivot";
    Frames(1);
    // The label took the pivot before it was eased to the centre, so the first step of 7 / 60
    // appears one frame late.
    EXPECT_TRUE(Near(c.label->pivot(), Vec2{0.5f, 0.5f} * (7 * kFrame), 1e-5f));
    EXPECT_EQ(c.text->alignment, eng::TextAnchor::UpperLeft) << "no side, no alignment change";
}

TEST_F(AiLabelTest, ACrowdOnThePlayerCountsAsInView) {
    // Zero distance: no side plane counts and the exit distance equals the distance, 0 < 0 fails.
    AiCrowd c = MakeCrowd({50, 0, 50}, {{0, 0, 0}});
    Frames(1);
    EXPECT_TRUE(Near(c.steering->transform()->position(), {50, 0, 50}, 1e-5f)) << "inside the default box";
    // The default box already contains (50, 50), so the first frame cannot show a clamp. With this
    // box a crowd taken as out of view would stay at 50.
    c.steering->SetBorder({-90, -20}, {-90, -20});
    Frames(1);
    EXPECT_TRUE(Near(c.steering->transform()->position(), {-19, 0, -19}, 1e-5f)) << "the in-view clamp";
}

TEST_F(AiLabelTest, WithoutACameraTheLabelStaysButTheCrowdStillWandersAndIsClamped) {
    AiCrowd c = MakeCrowd({50, 0, 50}, {{60, 0, 0}});
    // The unit at x = 60 would be out of view with a camera, so the clamped node shows what is
    // assumed without one.
    c.steering->_camera = nullptr;
    c.steering->SetBorder({-90, -20}, {-90, -20});
    c.label->transform()->SetPosition({100, 100, 0});
    Frames(1);
    EXPECT_EQ(c.label->transform()->position(), Vec3(100, 100, 0));
    EXPECT_TRUE(Near(c.steering->transform()->position(), {-19, 0, -19}, 1e-5f)) << "no view test: in view";
}

TEST_F(AiLabelTest, ScoreColourReachesTheLabelEvenBeforeTheCrowdStarts) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{0, 0, 0}});
    const eng::Color orange{1, 0.5f, 0, 1};
    // No frame has run yet, so the colour must reach the text without relying on anything set up
    // at the start.
    c.steering->ChangeScoreColor(orange);
    EXPECT_EQ(c.text->color, orange);
}

// ---- the end of a crowd -----------------------------------------------------------------------------

struct EndCase {
    const char* name;
    Vec3 unit;
    // Each case takes away one thing the crowd needs: its active units, the units themselves, its
    // label or the node that holds the units.
    bool deactivateUnits, removeUnits, removeLabel, removeUnitsNode;
};

class AiEndTest : public OpponentsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AiEndTest, RemovesTheLabelAndTheCrowdsParentObject) {
    const EndCase& k = GetParam();
    AiCrowd c = MakeCrowd({0, 0, 0}, {k.unit, k.unit});
    Frames(1);
    // These handles turn false once their object is destroyed, where raw pointers would dangle.
    // The check after them makes sure both were alive before anything was removed.
    eng::Ref<eng::GameObject> holder(c.holder), label(c.label->gameObject());
    ASSERT_TRUE(holder && label);
    for (eng::Transform* unit : c.units->children()) {
        if (k.deactivateUnits) unit->gameObject()->SetActive(false);
        // Destruction waits for the end of the frame, so the list of children does not change
        // under this loop.
        if (k.removeUnits) scene.Destroy(unit->gameObject());
    }
    if (k.removeLabel) scene.Destroy(c.label->gameObject());
    if (k.removeUnitsNode) scene.Destroy(c.units->gameObject());
    Frames(1);  // whatever was removed goes at the end of this frame
    // The crowd can notice the loss only now, and its own removal takes effect at the end of this
    // frame.
    Frames(1);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(label);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AiEndTest,
    ::testing::Values(EndCase{"AllUnitsInactiveInView", {10, 0, 0}, true, false, false, false},
                      EndCase{"AllUnitsInactiveOutOfView", {60, 0, 0}, true, false, false, false},
                      EndCase{"NoUnitsLeft", {10, 0, 0}, false, true, false, false},
                      EndCase{"LabelGone", {10, 0, 0}, false, false, true, false},
                      EndCase{"UnitsNodeGone", {10, 0, 0}, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AiLabelTest, RemovingTheCrowdRemovesItsLabel) {
    AiCrowd c = MakeCrowd({0, 0, 0}, {{10, 0, 0}});
    Frames(1);
    eng::Ref<eng::GameObject> label(c.label->gameObject());
    // Here the crowd is removed from outside while its units and label are intact, so the label
    // must go with the teardown and not through the crowd's own end check.
    scene.Destroy(c.holder);
    Frames(1);
    EXPECT_FALSE(label);
}

// ---- the edge test ----------------------------------------------------------------------------------

TEST(ViewExitTest, FirstSideAheadWinsAndTiesGoToTheEarlierSide) {
    // A box view: x and y within 10 of the origin (near and far play no part).
    const std::array<eng::Plane, 6> planes{eng::Plane({1, 0, 0}, 10.0f), eng::Plane({-1, 0, 0}, 10.0f),
                                           eng::Plane({0, 1, 0}, 10.0f), eng::Plane({0, -1, 0}, 10.0f),
                                           eng::Plane({0, 0, 1}, 10.0f), eng::Plane({0, 0, -1}, 10.0f)};
    struct Case {
        Vec3 origin, dir;
        // Measured along the direction at unit length: (1, 0.5, 0) meets x = 10 at (10, 5), which
        // is 10 * sqrt(1.25), about 11.18, from the origin.
        float distance;
        int side;
    };
    // The way from the origin to a corner such as (10, 10), where two sides are met at the same
    // distance.
    const float diag = 10 * std::sqrt(2.0f);
    // The sides are tried in the order left, right, bottom, top, so on a tie left or right wins
    // over bottom or top.
    const Case cases[] = {
        {{0, 0, 0}, {-1, 0, 0}, 10, kViewLeft},
        {{0, 0, 0}, {1, 0.5f, 0}, 10 * std::sqrt(1.25f), kViewRight},
        {{0, 0, 0}, {0, -1, 0}, 10, kViewBottom},
        {{0, 5, 0}, {0, 1, 0}, 5, kViewTop},
        {{0, 0, 0}, {-1, -1, 0}, diag, kViewLeft},         // left and bottom tie
        {{0, 0, 0}, {1, 1, 0}, diag, kViewRight},          // right and top tie
        {{0, 0, 0}, {1, -1, 0}, diag, kViewRight},         // right and bottom tie
        {{0, 0, 0}, {-1, 1, 0}, diag, kViewLeft},          // left and top tie
        {{0, 0, 0}, {0, 0, 1}, eng::Mathf::Infinity, -1},  // parallel to every side
        {{0, 0, 0}, {0, 0, 0}, eng::Mathf::Infinity, -1},  // no direction at all
        {{0, 10, 0}, {1, 0, 0}, 10, kViewRight},           // on the top plane: 0 does not count
    };
    for (const Case& k : cases) {
        const ViewExit exit = FindViewExit(planes, eng::Ray(k.origin, k.dir));
        EXPECT_EQ(exit.side, k.side) << k.dir.x << ", " << k.dir.y;
        // Infinity needs an exact comparison: the difference of two infinities is not a number,
        // and a tolerance check on it would fail.
        if (k.side < 0)
            EXPECT_EQ(exit.distance, eng::Mathf::Infinity);
        else
            EXPECT_NEAR(exit.distance, k.distance, 1e-4f);
    }
}

}  // namespace
