// A unit walking to its point (speed by distance, turning, arena clamp, height) and its looks.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;
using eng::Vec3;

namespace {
// One started unit under a roster at the origin (no crowd moves it), driven by hand.
class UnitMovement : public ::testing::Test {
protected:
    // The flag goes into the template before the unit is instantiated, so the unit has it from its
    // first frame on. One frame then lets the components start, and the pointers are fetched from
    // the spawned unit, not from the template.
    void Build(bool noActionBody = false) {
        arena.Load([&](Scene& s) {
            GameObject* tmpl = MakeUnitTemplate(s);
            tmpl->GetComponent<game::PlayerParts>()->_isNotActionPart = noActionBody;
            GameObject* rosterNode = s.CreateObject("Units");
            rosterNode->AddComponent<game::PlayerParent>();
            unit = s.Instantiate(tmpl, Vec3{0, 2, 0}, eng::Quat::identity(), rosterNode->transform());
        });
        arena.Frames(1);
        mover = unit->GetComponent<game::PLayerMovement>();
        parts = unit->GetComponent<game::PlayerParts>();
        action = unit->transform()->Find("Action")->gameObject();
        multiply = unit->transform()->Find("Multiply")->gameObject();
        // Set after the arena's own frame, so direct MoveTo calls use 0.01 s until a test picks
        // another value. At the unit's speed of 9 that is a step of 0.09.
        eng::Time::deltaTime = 0.01f;
    }
    Vec3 pos() const { return unit->transform()->position(); }
    eng::Animator* actionAnim() const { return action->GetComponent<eng::Animator>(); }
    eng::Animator* multiplyAnim() const { return multiply->GetComponent<eng::Animator>(); }
    void Face(float yaw) { unit->transform()->SetEulerAngles({0, yaw, 0}); }

    CrowdArena arena;
    eng::Ref<GameObject> unit;
    game::PLayerMovement* mover = nullptr;
    game::PlayerParts* parts = nullptr;
    GameObject* action = nullptr;
    GameObject* multiply = nullptr;
};
}  // namespace

TEST_F(UnitMovement, NearItsPointAUnitKeepsTheCrowdsPaceFurtherOutItRunsAtItsOwnSpeed) {
    Build();
    ASSERT_FLOAT_EQ(mover->GetSpeed(), 9.0f);
    struct Case {
        float distance;
        float step;  // distance walked in one frame of 0.01 s with a crowd speed of 2
        bool walking;
    };
    // The cases bracket two limits. Below 0.35 the unit stands. From 0.35 it walks at the crowd's
    // 2, so 2 x 0.01 = 0.02. At 0.4 it already uses its own speed, 9 x 0.01 = 0.09, however far
    // the point is.
    const Case kCases[] = {
        {0.3f, 0, false},     {0.3499f, 0, false}, {0.35f, 0.02f, true},
        {0.38f, 0.02f, true}, {0.4f, 0.09f, true}, {5, 0.09f, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "distance " << c.distance);
        // Each MoveTo shifts the unit, so it goes back to x = 0; otherwise c.distance would not be
        // the distance it sees.
        unit->transform()->SetPosition({0, 2, 0});
        mover->MoveTo({c.distance, 2, 0}, 2, true, true);
        EXPECT_NEAR(pos().x, c.step, 1e-5f);
        // The base tempo differs from unit to unit, so it is read from the unit. Walking adds 0.5
        // to it and standing adds nothing.
        EXPECT_NEAR(actionAnim()->speed, parts->startSpeed() + (c.walking ? 0.5f : 0), 1e-6f);
    }
}

TEST_F(UnitMovement, AUnitTurnsTowardsItsWayOnlyWhileTheCrowdMoves) {
    Build();
    eng::Time::deltaTime = 0.1f;  // 20 x 0.1: the whole turn in one frame
    // The third argument says whether the crowd moves. With false the unit still steps towards its
    // point but keeps its rotation.
    mover->MoveTo({5, 2, 0}, 2, false, true);
    EXPECT_NEAR(eng::Quat::Angle(unit->transform()->rotation(), eng::Quat::identity()), 0, 1e-3f);
    EXPECT_GT(pos().x, 0.0f);

    mover->MoveTo({5, 2, 0}, 2, true, true);
    // Heading of +x is 90 degrees; the look angle of 180 turns the unit's back to its way.
    const Vec3 forward = unit->transform()->forward();
    EXPECT_NEAR(forward.x, -1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);

    // A slow turn rate takes that fraction of the remaining turn.
    Face(0);
    mover->_rotationSpeed = 2.5f;  // 2.5 x 0.1 = a quarter of the turn
    // Back on the z axis, so that the way to the point is exactly -z and the heading exactly 180.
    unit->transform()->SetPosition({0, 2, 0});
    mover->MoveTo({0, 2, -5}, 2, true, true);  // heading 180 + 180 = 360: no turn needed
    EXPECT_NEAR(eng::Quat::Angle(unit->transform()->rotation(), eng::Quat::identity()), 0, 1e-2f);
    unit->transform()->SetPosition({0, 2, 0});
    mover->MoveTo({0, 2, 5}, 2, true, true);  // heading 0 + 180: half a turn to go
    // A quarter of the 180 degrees to go is 45. The direction of the turn is not checked, because
    // Angle has no sign.
    EXPECT_NEAR(eng::Quat::Angle(unit->transform()->rotation(), eng::Quat::identity()), 45, 1e-2f);
}

TEST_F(UnitMovement, UnitsStayInsideTheArenaAndAtTheirRostersHeight) {
    Build();
    eng::Time::deltaTime = 0.1f;
    struct Case {
        Vec3 from, to, expected;
    };
    // A step is 9 x 0.1 = 0.9. From 93.4 that would reach 94.3, so the limit of 93.5 cuts it; the
    // -z side works the same way. In the third case x is free to go from 10 to 10.9. The last one
    // starts in a corner and is held on both axes at once.
    const Case kCases[] = {
        {{93.4f, 2, 0}, {100, 2, 0}, {93.5f, 2, 0}},
        {{0, 2, -93.2f}, {0, 2, -100}, {0, 2, -93.5f}},
        {{10, 7, 10}, {20, 7, 10}, {10.9f, 2, 10}},  // height goes back to the roster's 2
        {{-93.5f, 2, 93.5f}, {-99, 2, 99}, {-93.5f, 2, 93.5f}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from.x << ", " << c.from.z);
        unit->transform()->SetPosition(c.from);
        // With the crowd standing there is no turning, so the position is all that changes here.
        mover->MoveTo(c.to, 2, false, true);
        EXPECT_NEAR(pos().x, c.expected.x, 1e-4f);
        EXPECT_NEAR(pos().y, c.expected.y, 1e-4f);
        EXPECT_NEAR(pos().z, c.expected.z, 1e-4f);
    }
}

TEST_F(UnitMovement, ATurnBetweenTwoFramesPlaysTurningOrStraight) {
    Build();
    struct Case {
        float degrees;  // turned since the previous MoveTo; sin of it is the cross product
        bool sag, cep;
    };
    // The sine of 3 degrees is about 0.052 and that of 2 degrees about 0.035, so the limit for a
    // turn lies between them, on both sides.
    const Case kCases[] = {
        {3, true, false}, {-3, false, true}, {2, false, false}, {-2, false, false}, {0, false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        Face(40);
        // The first call stores the heading of 40 for the second to compare with. The target is
        // the unit's own position and the crowd stands, so neither call moves or turns it. Coming
        // back from 37 to 40 counts as a turn of +3 in this call, so the next case also shows that
        // a small turn clears Sag.
        mover->MoveTo(pos(), 2, false, true);
        Face(40 + c.degrees);
        mover->MoveTo(pos(), 2, false, true);
        EXPECT_EQ(actionAnim()->GetBool("Sag"), c.sag);
        EXPECT_EQ(actionAnim()->GetBool("Cep"), c.cep);
    }
}

TEST_F(UnitMovement, ALargeCrowdFreezesTheWalkAnimation) {
    Build();
    mover->MoveTo({5, 2, 0}, 2, false, true);
    const float walking = actionAnim()->speed;
    // The unit is at x = 0.09 after the first step, closer than 0.35, so this call is an idle one.
    // The last argument switches the animator off, and its speed keeps the walking value.
    mover->MoveTo({0, 2, 0}, 2, false, false);
    EXPECT_FALSE(actionAnim()->enabled());
    EXPECT_FLOAT_EQ(actionAnim()->speed, walking);  // the idle state left it alone
    mover->MoveTo({0, 2, 0}, 2, false, true);
    EXPECT_TRUE(actionAnim()->enabled());
    EXPECT_FLOAT_EQ(actionAnim()->speed, parts->startSpeed());
}

TEST_F(UnitMovement, MultiplyingSwapsTheBodiesAndHoldsTheWalkingStates) {
    Build();
    parts->MultiplyBegin();
    EXPECT_FALSE(action->activeSelf());
    EXPECT_TRUE(multiply->activeSelf());
    EXPECT_TRUE(multiplyAnim()->GetBool("Multiply"));
    EXPECT_FALSE(mover->enabled());
    // Both calls arrive while the unit multiplies and must have no effect, or the hidden action
    // body would come back or start turning.
    parts->SetWalk();
    parts->TurnRight();
    EXPECT_FALSE(action->activeSelf());
    EXPECT_FALSE(actionAnim()->GetBool("Sag"));

    parts->MultiplyEnd();
    EXPECT_TRUE(action->activeSelf());
    EXPECT_FALSE(multiply->activeSelf());
    EXPECT_FALSE(multiplyAnim()->GetBool("Multiply"));
    EXPECT_TRUE(mover->enabled());
    // The same call now works, which shows that the earlier false came from the multiplying state.
    parts->TurnRight();
    EXPECT_TRUE(actionAnim()->GetBool("Sag"));
}

TEST_F(UnitMovement, WithoutAnActionBodyOnlyTheMultiplyBodyAndItsParameterChange) {
    Build(true);
    const float speed = actionAnim()->speed;
    parts->SetWalk();
    parts->TurnLeft();
    EXPECT_FLOAT_EQ(actionAnim()->speed, speed);
    EXPECT_FALSE(actionAnim()->GetBool("Cep"));

    parts->MultiplyBegin();
    // This body is not swapped out, so both bodies are visible until MultiplyEnd hides the
    // multiply body again.
    EXPECT_TRUE(action->activeSelf());
    EXPECT_TRUE(multiply->activeSelf());
    EXPECT_TRUE(multiplyAnim()->GetBool("Multiply"));
    parts->MultiplyEnd();
    EXPECT_TRUE(action->activeSelf());
    EXPECT_FALSE(multiply->activeSelf());
    EXPECT_FALSE(multiplyAnim()->GetBool("Multiply"));

    parts->ShowMultiplyPart();
    EXPECT_TRUE(multiply->activeSelf());
}

TEST(UnitLooks, EveryUnitWalksAtItsOwnTempoBetweenHalfAndOneAndAHalf) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 40); });
    arena.Frames(1);
    // The start values are the wrong way round on purpose: with no units the difference would be
    // -2 and the last check would fail.
    float lowest = 2, highest = 0;
    for (auto& ref : rig.crowd->allUnits) {
        auto* parts = ref->GetComponent<game::PlayerParts>();
        lowest = std::min(lowest, parts->startSpeed());
        highest = std::max(highest, parts->startSpeed());
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 1.5f);
    // Rules out one shared tempo, which the two range checks alone would accept.
    EXPECT_GT(highest - lowest, 0.1f);
}
