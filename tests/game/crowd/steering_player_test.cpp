// The player's steering: one speed whatever the stick's deflection, the square border, the squeeze
// while pressing on it, and no move unless the screen is touched with the stick shown.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/joystick.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/crowd_movement_main.hpp"

namespace game {
namespace {

constexpr float kDt = 0.02f;
constexpr eng::Vec2 kTouch{300, 400};  // where every touch begins; the stick's radius is 100 px

// The player's crowd node with its steering and a stick that covers the whole screen. The crowd's
// own component is there for its base scale only: it stays disabled so that its formation never runs.
class SteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        stickObject = scene.CreateObject("joystick");
        stick = stickObject->AddComponent<eng::Joystick>();
        stick->radius = 100;

        node = scene.CreateObject("MainCrowd");
        node->tag = "MainCrowd";
        crowd = node->AddComponent<CrowdControl>();
        crowd->SetEnabled(false);
        crowd->_baseScale = {1.5f, 1, 1.5f};
        node->transform()->SetLocalScale(crowd->_baseScale);
        steering = node->AddComponent<CrowdMovementMain>();
        steering->_joystick = stick;
        Release();  // starts the steering
    }

    // A frame with the finger at the touch point pushed by (h, v) of the stick's radius.
    void Push(float h, float v) {
        if (!eng::Input::pointerHeld()) Frame(true, kTouch);  // the stick appears where the finger lands
        Frame(true, kTouch + eng::Vec2{h, v} * 100);
    }
    void Release() { Frame(false, kTouch); }
    void Frame(bool held, eng::Vec2 at) {
        eng::Input::BeginFrame(held, at);
        scene.Frame(kDt);
    }
    void PlaceNode(eng::Vec3 p) { node->transform()->SetPosition(p); }
    eng::Vec3 Pos() const { return node->transform()->position(); }
    eng::Vec3 Scale() const { return node->transform()->localScale(); }

    eng::ServicesScope services;
    eng::Scene scene;
    eng::GameObject* stickObject = nullptr;
    eng::Joystick* stick = nullptr;
    eng::GameObject* node = nullptr;
    CrowdControl* crowd = nullptr;
    CrowdMovementMain* steering = nullptr;
};

TEST_F(SteeringTest, StartAsksForSixtyFramesPerSecond) { EXPECT_EQ(eng::Application::targetFrameRate, 60); }

TEST_F(SteeringTest, MovesAtOneSpeedWhateverTheDeflection) {
    struct Case {
        float h, v;
    };
    for (Case c : {Case{1, 0}, Case{0.5f, 0}, Case{0, 0.2f}, Case{0.3f, 0.4f}, Case{-0.6f, -0.8f},
                   Case{-0.99f, 0.01f}}) {
        Release();
        PlaceNode({0, 2, 0});
        Push(c.h, c.v);
        const eng::Vec3 from = Pos();
        for (int i = 0; i < 10; ++i) Push(c.h, c.v);

        const eng::Vec3 moved = Pos() - from;
        const eng::Vec3 dir = eng::Vec3{c.h, 0, c.v}.normalized();
        EXPECT_NEAR(moved.magnitude(), 6.5f * kDt * 10, 1e-4f) << c.h << ", " << c.v;
        EXPECT_NEAR(eng::Vec3::Dot(moved.normalized(), dir), 1, 1e-5f) << c.h << ", " << c.v;
        EXPECT_EQ(Pos().y, 2);  // the height stays
        EXPECT_NEAR(steering->direction().x, c.h, 1e-5f);
        EXPECT_NEAR(steering->direction().z, c.v, 1e-5f);
        EXPECT_EQ(steering->direction().y, 0);
    }
}

TEST_F(SteeringTest, ChangeSpeedSetsTheDistancePerSecond) {
    for (float speed : {1.0f, 5.0f, 7.3f, 15.0f}) {
        Release();
        PlaceNode({0, 0, 0});
        steering->ChangeSpeed(speed);
        Push(0, 0.5f);
        const float z = Pos().z;
        Push(0, 0.5f);
        EXPECT_NEAR(Pos().z - z, speed * kDt, 1e-5f) << speed;
    }
}

TEST_F(SteeringTest, PressingOnTheBorderHoldsTheNodeAndSqueezesTheFormation) {
    PlaceNode({95, 0, 10});
    Push(1, 0);
    for (int frame = 0; frame < 40; ++frame) {
        const eng::Vec3 before = Scale();
        Push(1, 0);
        EXPECT_EQ(Pos().x, 95);
        EXPECT_LE((Scale() - before).magnitude(), 1 * kDt + 1e-6f);  // _scaleSpeed 1 per second
        EXPECT_LE(Scale().x, before.x);
    }
    // Long enough to arrive at two thirds of the base scale across; the height keeps its own scale.
    EXPECT_NEAR(Scale().x, 1, 1e-5f);
    EXPECT_NEAR(Scale().z, 1, 1e-5f);
    EXPECT_EQ(Scale().y, 1);
}

TEST_F(SteeringTest, EveryEdgeClampsItsAxis) {
    struct Case {
        eng::Vec3 start;
        float h, v;
        eng::Vec3 end;
    };
    for (Case c : {Case{{94.99f, 0, 0}, 1, 0, {95, 0, 0}}, Case{{-94.99f, 0, 3}, -1, 0, {-95, 0, 3}},
                   Case{{3, 0, 94.99f}, 0, 1, {3, 0, 95}}, Case{{-2, 0, -94.99f}, 0, -1, {-2, 0, -95}},
                   Case{{94.99f, 0, 94.99f}, 1, 1, {95, 0, 95}}}) {
        Release();
        PlaceNode(c.start);
        Push(c.h, c.v);
        Push(c.h, c.v);
        EXPECT_EQ(Pos(), c.end) << c.h << ", " << c.v;
    }
}

TEST_F(SteeringTest, SlidingAlongTheBorderStaysSqueezedAndMovingInGrowsBack) {
    PlaceNode({95, 0, 0});
    for (int i = 0; i < 40; ++i) Push(1, 0);
    ASSERT_NEAR(Scale().x, 1, 1e-5f);

    for (int i = 0; i < 10; ++i) Push(0, 1);  // along the edge at x = 95: still at the border
    EXPECT_NEAR(Scale().x, 1, 1e-5f);
    EXPECT_GT(Pos().z, 1);

    Release();
    PlaceNode({95, 0, 0});  // a crowd that stopped at the edge stays squeezed ...
    Release();
    EXPECT_NEAR(Scale().x, 1, 1e-5f);

    Push(-1, 0);  // ... until it moves inwards, then grows back at _scaleSpeed
    Push(-1, 0);
    const eng::Vec3 before = Scale();
    Push(-1, 0);
    EXPECT_NEAR((Scale() - before).magnitude(), 1 * kDt, 1e-5f);
    for (int i = 0; i < 40; ++i) Push(-1, 0);
    EXPECT_EQ(Scale(), crowd->_baseScale);
}

TEST_F(SteeringTest, CentredStickOnlyClamps) {
    PlaceNode({120, 0, -130});
    node->transform()->SetLocalScale({1, 1, 1});
    Push(0, 0);
    Push(0, 0);
    EXPECT_EQ(Pos(), (eng::Vec3{95, 0, -95}));
    EXPECT_EQ(Scale(), (eng::Vec3{1, 1, 1}));  // no direction, no scale change
}

TEST_F(SteeringTest, HiddenStickOrNoTouchMovesNothingNotEvenTheClamp) {
    PlaceNode({120, 0, 0});
    Release();
    EXPECT_EQ(Pos(), (eng::Vec3{120, 0, 0}));

    stickObject->SetActive(false);
    Frame(true, kTouch);
    Frame(true, kTouch + eng::Vec2{100, 0});
    EXPECT_EQ(Pos(), (eng::Vec3{120, 0, 0}));
    EXPECT_EQ(Scale(), crowd->_baseScale);
}

TEST_F(SteeringTest, StickUnderAHiddenParentCountsAsHidden) {
    eng::GameObject* hud = scene.CreateObject("hud");
    stickObject->transform()->SetParent(hud->transform());
    hud->SetActive(false);
    PlaceNode({0, 0, 0});
    Frame(true, kTouch);
    Frame(true, kTouch + eng::Vec2{100, 0});
    EXPECT_EQ(Pos(), (eng::Vec3{0, 0, 0}));
}

TEST_F(SteeringTest, ReleasingStopsAtOnce) {
    PlaceNode({0, 0, 0});
    for (int i = 0; i < 5; ++i) Push(1, 0);
    Release();
    const eng::Vec3 stopped = Pos();
    Release();
    Release();
    EXPECT_EQ(Pos(), stopped);
}

}  // namespace
}  // namespace game
