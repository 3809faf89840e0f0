/*
 * Each test moves the world target or the screen arrow, runs a frame so that the pointer updates,
 * and then reads whether the arrow is active and where its +x axis points. The inherited setup
 * gives a camera looking straight down at a square screen, and this fixture adds the arrow, the
 * target and the pointer that links them. Visibility depends on the target being outside the
 * camera's view, while the turn is checked in both states.
 */
#include "game/opponents/target_pointer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/opponents/opponents_fixture.hpp"

using namespace game;
using namespace game::test;
using eng::Vec3;

namespace {

class TargetPointerTest : public OpponentsTest {
protected:
    // The base setup has to run first, because it creates the canvas, camera and mainCrowd used
    // below.
    void SetUp() override {
        OpponentsTest::SetUp();
        arrow = scene.CreateObject("Arrow", canvas->transform())->AddComponent<eng::RectTransform>();
        arrow->SetSizeDelta({80, 40});
        // The world origin appears at (500, 500), so the arrow sits 300 pixels below the centre.
        arrow->transform()->SetPosition({500, 200, 0});
        target = scene.CreateObject("Ramp target")->transform();
        pointer = scene.CreateObject("Ramp")->AddComponent<TargetPointer>();
        pointer->_target = arrow;
        pointer->_lookTarget = target;
        pointer->_mainCharacter = mainCrowd;
        pointer->_camera = camera;
    }
    bool shown() const { return arrow->gameObject()->activeSelf(); }
    /// The direction on the screen the arrow's +x points at, in degrees.
    float heading() const {
        // The result lies between -180 and 180, so a heading to the left may come out with either
        // sign.
        const Vec3 r = arrow->transform()->right();
        return std::atan2(r.y, r.x) * eng::Mathf::Rad2Deg;
    }

    eng::RectTransform* arrow = nullptr;
    eng::Transform* target = nullptr;
    TargetPointer* pointer = nullptr;
};

TEST_F(TargetPointerTest, ShownOnlyWhileTheTargetIsBeyondTheViewAndAlwaysTurnedAtIt) {
    struct Case {
        const char* name;
        Vec3 target;
        bool shown;
    };
    const Case cases[] = {
        {"in view", {10, 0, 10}, false},
        {"on the character", {0, 0, 0}, false},
        {"beyond the right edge", {60, 0, 0}, true},
        {"beyond the left edge", {-60, 0, 5}, true},
        {"beyond the top edge", {3, 0, 45}, true},
        {"beyond the bottom edge", {0, 0, -30}, true},
        {"beyond a corner", {40, 0, -40}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        target->SetPosition(k.target);
        Frames(1);
        EXPECT_EQ(shown(), k.shown);
        const Vec3 onScreen = camera->WorldToScreenPoint(k.target);
        // Taken from the arrow's own screen position, not from the screen centre. A target at (60,
        // 0, 0) appears near x = 1539, y = 500, which gives atan2(300, 1039), about 16 degrees.
        const float expected = std::atan2(onScreen.y - 200, onScreen.x - 500) * eng::Mathf::Rad2Deg;
        EXPECT_NEAR(heading(), expected, 1e-2f) << "turned towards the target, shown or not";
    }
}

TEST_F(TargetPointerTest, TurnsByTheScreenAngleFromTheArrowToTheTarget) {
    struct Case {
        Vec3 arrowAt;
        float degrees;
    };
    // The target stays at the origin, which the camera sees at the screen centre (500, 500).
    const Case cases[] = {
        {{100, 500, 0}, 0},    // target straight to the right
        {{500, 100, 0}, 90},   // straight above
        {{900, 500, 0}, 180},  // to the left
        {{500, 900, 0}, -90},  // below
        {{300, 300, 0}, 45},
    };
    for (const Case& k : cases) {
        arrow->transform()->SetPosition(k.arrowAt);
        Frames(1);
        EXPECT_NEAR(std::fabs(eng::Mathf::DeltaAngle(heading(), k.degrees)), 0, 1e-2f) << k.degrees;
        // A half turn about y would also point +x to the left, so the heading alone could not rule
        // out a flipped arrow.
        const Vec3 e = arrow->transform()->eulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(std::fabs(eng::Mathf::DeltaAngle(e.y, 0)), 0, 1e-3f)
            << "a turn about the depth axis only";
    }
}

TEST_F(TargetPointerTest, ATargetExactlyOnTheEdgeIsHidden) {
    // An orthographic view of half size 5 along +z has its side planes at exactly x, y = +-5.
    eng::GameObject* cam = scene.CreateObject("Side camera");
    auto* side = cam->AddComponent<eng::Camera>();
    side->orthographic = true;
    // The screen is square, so the half width is 5 as well as the half height.
    side->orthographicSize = 5;
    pointer->_camera = side;
    // Puts the character in the middle of this view, at the same depth as the targets.
    mainCrowd->SetPosition({0, 0, 10});
    struct Case {
        Vec3 target;
        bool shown;
    };
    const Case cases[] = {
        {{5, 0, 10}, false}, {{5.01f, 0, 10}, true}, {{0, -5, 10}, false}, {{0, -5.01f, 10}, true}};
    for (const Case& k : cases) {
        target->SetPosition(k.target);
        Frames(1);
        EXPECT_EQ(shown(), k.shown) << k.target.x << ", " << k.target.y;
    }
}

TEST_F(TargetPointerTest, DisablingHidesTheArrowForGood) {
    target->SetPosition({60, 0, 0});
    Frames(1);
    // The arrow must be visible first, or the check after disabling would prove nothing.
    ASSERT_TRUE(shown());
    pointer->SetEnabled(false);
    // No frame has run since the call, so disabling itself must hide the arrow.
    EXPECT_FALSE(shown());
    // The target is still out of view, so a step that ran here would show the arrow again.
    Frames(10);
    EXPECT_FALSE(shown()) << "no step runs while disabled";
    pointer->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(shown());
}

}  // namespace
