/*
 * Pins down the rotation conventions and the small stepping helpers for vectors and angles. Most
 * checks rotate known axes and compare the result, or compare two rotations by the angle between
 * them, since one rotation can be written in several ways. Later tests cover interpolation,
 * turning one direction onto another, and moves that must stop at their target.
 */
#include <gtest/gtest.h>

#include "engine/core/math.hpp"
#include "tests/engine/core/test_util.hpp"

using namespace eng;

TEST(QuatConventions, YawPitchRollTurnTheAxesTheGameExpects) {
    struct Case {
        Vec3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},  // yaw 90 turns +z into +x
        {{0, -90, 0}, Vec3::forward(), Vec3::left()},
        {{0, 180, 0}, Vec3::right(), Vec3::left()},
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},  // pitch 90 tips the nose down
        {{-90, 0, 0}, Vec3::forward(), Vec3::up()},
        {{0, 0, 90}, Vec3::right(), Vec3::up()},  // roll 90 turns +x into +y
        {{45, 0, 0}, Vec3::forward(), Vec3(0, -0.70710678f, 0.70710678f)},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quat::Euler(c.euler) * c.input, c.expected))
            << "euler (" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
}

TEST(QuatConventions, EulerAppliesZThenXThenY) {
    // Euler takes its angles as x, y, z, and the product acts from right to left: roll 10, then
    // pitch 20, then yaw 30.
    Quat composed = Quat::AngleAxis(30, Vec3::up()) * Quat::AngleAxis(20, Vec3::right()) *
                    Quat::AngleAxis(10, Vec3::forward());
    EXPECT_TRUE(SameRotation(Quat::Euler(20, 30, 10), composed));
    // The composition order: (a * b) * v rotates by b first.
    Quat a = Quat::AngleAxis(90, Vec3::up()), b = Quat::AngleAxis(90, Vec3::right());
    // Here b pitches forward to down and the yaw of a leaves down alone, so the result is down. In
    // the other order it would be right.
    EXPECT_TRUE(Near((a * b) * Vec3::forward(), a * (b * Vec3::forward())));
}

TEST(QuatConventions, EulerAnglesRoundTripIntoZeroTo360) {
    // Pitches stay strictly within 90 degrees of level (300 means -60) and the angles lie in 0 to
    // 360, so each rotation has a single triple and the components can be compared directly.
    const Vec3 angles[] = {{0, 0, 0},      {10, 20, 30}, {350, 10, 5},  {45, 0, 0},     {0, 270, 0},
                           {300, 180, 90}, {89, 45, 0},  {271, 359, 1}, {0, 0, 359.5f}, {42.84f, 0, 0}};
    for (Vec3 e : angles) {
        Vec3 back = Quat::Euler(e).eulerAngles();
        EXPECT_TRUE(Near(back, e, 2e-3f)) << "from (" << e.x << ", " << e.y << ", " << e.z << ")";
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(QuatConventions, EulerAnglesOfNegativeOrWrappedInputAreTheSameRotation) {
    // These inputs lie outside the returned range or have pitch at plus or minus 90, where other
    // triples describe the same rotation: (100, 0, 0) equals (80, 180, 180). So the rotations are
    // compared, not the angles.
    const Vec3 angles[] = {{-10, -20, -30},  {100, 0, 0}, {-100, 50, 0},
                           {720, 400, -370}, {90, 30, 0}, {-90, 0, 40}};
    for (Vec3 e : angles) {
        Vec3 back = Quat::Euler(e).eulerAngles();
        EXPECT_TRUE(SameRotation(Quat::Euler(back), Quat::Euler(e), 0.05f))
            << "from (" << e.x << ", " << e.y << ", " << e.z << ")";
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(QuatLookRotation, PointsPlusZAlongForwardWithUpKeptUp) {
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 0, 1}, {0, -1, 1}, {-3, 2, 0.5f}};
    for (Vec3 d : dirs) {
        Quat q = Quat::LookRotation(d);
        // The directions are not all unit length, so the expected axis is normalised first.
        EXPECT_TRUE(Near(q * Vec3::forward(), d.normalized()));
        // +x stays horizontal and +y leans up: no roll.
        EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vec3::up()).y, 0.0f);
    }
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::right()), Quat::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quat::LookRotation({0, -1, 1}), Quat::Euler(45, 0, 0)));
}

TEST(QuatLookRotation, StraightUpOrDownStillLooksThatWay) {
    // These directions are parallel to the up axis, so up cannot fix the roll; only the forward
    // axis is checked.
    for (Vec3 d : {Vec3::up(), Vec3::down()}) EXPECT_TRUE(Near(Quat::LookRotation(d) * Vec3::forward(), d));
    // A zero direction points nowhere and gives the identity.
    EXPECT_TRUE(SameRotation(Quat::LookRotation(Vec3::zero()), Quat::identity()));
}

TEST(QuatInterpolation, SlerpAndNlerpHitBothEndsAndClamp) {
    Quat a = Quat::Euler(0, 10, 0), b = Quat::Euler(0, 130, 0);
    // Runs the same end checks on both functions; weights of -1 and 2 must act as 0 and 1.
    for (auto lerp : {&Quat::Slerp, &Quat::Nlerp}) {
        EXPECT_TRUE(SameRotation(lerp(a, b, 0), a));
        EXPECT_TRUE(SameRotation(lerp(a, b, 1), b));
        EXPECT_TRUE(SameRotation(lerp(a, b, -1), a));
        EXPECT_TRUE(SameRotation(lerp(a, b, 2), b));
    }
    // Slerp's midpoint is the angular midpoint.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.5f), Quat::Euler(0, 70, 0)));
    // A quarter of the 120 degrees from 10 to 130 is 30, which gives yaw 40.
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 40, 0)));
}

TEST(QuatInterpolation, TakesTheShorterArcAcrossTheSignFlip) {
    Quat a = Quat::Euler(0, 350, 0), b = Quat::Euler(0, 10, 0);
    // Negating all four components keeps the rotation, so the sign must not affect the path. The
    // short way from 350 to 10 is 20 degrees, with its middle at yaw 0.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quat::Slerp(a, negB, 0.5f), Quat::identity()));
    EXPECT_TRUE(SameRotation(Quat::Nlerp(a, negB, 0.5f), Quat::identity()));
}

TEST(QuatInterpolation, RotateTowardsStepsByAtMostTheGivenAngle) {
    Quat from = Quat::identity(), to = Quat::Euler(0, 90, 0);
    EXPECT_NEAR(Quat::Angle(from, Quat::RotateTowards(from, to, 30)), 30.0f, 0.01f);
    // The step of 120 is larger than the 90 left, so the result stops at the target.
    EXPECT_TRUE(SameRotation(Quat::RotateTowards(from, to, 120), to));
}

TEST(QuatFromTo, TurnsOneDirectionOntoAnother) {
    struct Case {
        Vec3 from, to;
    };
    // The second and third pairs point in opposite directions, where the cross product is zero and
    // gives no axis to turn about. The last pair is not unit length, hence the normalising below.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-2, 0, 1}}};
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quat::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()));
}

TEST(VectorSteps, MoveTowardsNeverOvershoots) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0). Steps of 5 and 50 must return
    // the target exactly.
    EXPECT_TRUE(Near(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), Vec3(3, 4, 0));
    EXPECT_EQ(Vec3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), Vec3(3, 4, 0));
    // With equal points the distance is zero, and dividing by it would give no valid direction.
    EXPECT_EQ(Vec2::MoveTowards({1, 1}, {1, 1}, 0), Vec2(1, 1));
}

TEST(AngleHelpers, DeltaAngleAndRepeatWrap) {
    // The result is the shorter signed turn: 350 to 10 is 20 forwards, not 340 back. A half turn
    // comes out as +180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
    // Negative input wraps upwards, -1 + 360 = 359, and whole multiples give 0, never the length
    // itself.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90);
}
