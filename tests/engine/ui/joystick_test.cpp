// The floating joystick: where it appears, its axes while dragged, and release.
#include "engine/ui/joystick.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
// Reads the stick in its own Update, which runs before the stick's (created first).
class Steering : public Component {
public:
    // Assigned at the end of SetUp, once the stick exists; Update skips reading while it is empty.
    Ref<Joystick> stick;
    // The direction read in the latest Update, kept so that a test can check it after the frame.
    Vec2 seen{};
    void Update() override {
        if (stick) seen = stick->Direction();
    }
    THRONG_FIELDS(stick)
};

class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must stay ahead of the joystick's creation: the update order that the steering test
        // relies on follows from it.
        steering = scene.CreateObject("steering")->AddComponent<Steering>();
        scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        // Stretched over the whole canvas, so by default a touch anywhere can start the stick.
        area = Element("joystick", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        stick = area->gameObject()->AddComponent<Joystick>();
        // With a radius of 100 and an unscaled canvas, a drag of 50 px reads as 0.5.
        stick->radius = 100;
        stick->background =
            Element("base", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}}, area);
        stick->handle = Element("knob", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {0, 0}}, area);
        steering->stick = stick;
    }

    static Vec2 Pos(RectTransform* r) { return {r->transform()->position().x, r->transform()->position().y}; }
    void ExpectAxes(float h, float v) {
        EXPECT_NEAR(stick->Horizontal(), h, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), v, 1e-5f);
    }

    Steering* steering = nullptr;
    RectTransform* area = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, AppearsWhereTheTouchBeginsAndFollowsTheFinger) {
    Frame(false, {0, 0});
    EXPECT_FALSE(stick->visible());
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());

    Frame(true, {300, 400});
    EXPECT_TRUE(stick->visible());
    EXPECT_TRUE(stick->background->gameObject()->activeSelf());
    // The base is centred on the touch itself, so the axes start at zero wherever the finger
    // lands.
    EXPECT_EQ(Pos(stick->background.get()), (Vec2{300, 400}));
    ExpectAxes(0, 0);

    Frame(true, {350, 400});
    ExpectAxes(0.5f, 0);
    EXPECT_EQ(Pos(stick->handle.get()), (Vec2{350, 400}));

    Frame(true, {300, 100});  // 300 px down: clamped to the rim
    ExpectAxes(0, -1);
    // The knob stops with the axes: 100 below the base at y = 400, not under the finger at y =
    // 100.
    EXPECT_EQ(Pos(stick->handle.get()), (Vec2{300, 300}));

    // The offset is (600, 800) with length 1000, giving (0.6, 0.8). The knob sits 100 along that
    // direction, at (300 + 60, 400 + 80).
    Frame(true, {900, 1200});  // far out on a diagonal: unit length along it
    Vec2 d = stick->Direction();
    EXPECT_NEAR(d.magnitude(), 1, 1e-5f);
    EXPECT_NEAR(d.x, 0.6f, 1e-5f);
    EXPECT_NEAR(d.y, 0.8f, 1e-5f);
    EXPECT_NEAR(Pos(stick->handle.get()).x, 360, 1e-3f);
    EXPECT_NEAR(Pos(stick->handle.get()).y, 480, 1e-3f);

    Frame(false, {900, 1200});
    ExpectAxes(0, 0);
    EXPECT_FALSE(stick->visible());
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());

    // The next touch starts a new stick where it lands.
    Frame(true, {700, 700});
    Frame(true, {700, 750});
    EXPECT_EQ(Pos(stick->background.get()), (Vec2{700, 700}));
    ExpectAxes(0, 0.5f);
}

TEST_F(JoystickTest, ComponentsUpdatingBeforeTheStickReadThisFramesPosition) {
    Frame(true, {300, 400});
    Frame(true, {300, 460});
    // 60 px of 100 is 0.6. Steering runs before the stick's own Update, so a value refreshed only
    // there would still be the 0 of the frame before.
    EXPECT_NEAR(steering->seen.y, 0.6f, 1e-5f);
    Frame(false, {300, 460});
    // Release is seen in the same frame too, without one more frame of leftover movement.
    EXPECT_EQ(steering->seen, (Vec2{}));
}

TEST_F(JoystickTest, ATouchThatStartsOnAButtonIsTheButtons) {
    // Created after the full-screen joystick area, so it lies above it and gets the touch first.
    RectTransform* r = Element("pause", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    r->gameObject()->AddComponent<Image>();
    int clicks = 0;
    r->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });

    Frame(true, {540, 960});
    // A drag of 100 px would read as a full deflection if the stick had taken the touch.
    Frame(true, {640, 960});
    EXPECT_FALSE(stick->visible());
    ExpectAxes(0, 0);
    // Back over the button before release, as a click needs.
    Frame(true, {540, 960});
    Frame(false, {540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(JoystickTest, OnlyTouchesInsideItsAreaStartIt) {
    // The area now ends at y = 960, so 1500 is outside it and 500 inside.
    area->SetAnchors({0, 0}, {1, 0.5f});  // lower half of the screen
    Frame(true, {300, 1500});
    EXPECT_FALSE(stick->visible());
    // Lifting the finger makes the next press a new touch; the stick is started by where a touch
    // begins.
    Frame(false, {300, 1500});
    Frame(true, {300, 500});
    EXPECT_TRUE(stick->visible());
    Frame(true, {300, 1500});  // once held, it follows the finger anywhere
    // 1000 px above the start, clamped to 1.
    ExpectAxes(0, 1);
}

TEST_F(JoystickTest, RadiusIsInCanvasUnits) {
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    // Half the reference size gives a scale factor of 0.5, so 25 px / 0.5 = 50 units, half the
    // radius of 100.
    Input::SetScreenSize({540, 960});
    Frame(true, {200, 200});
    Frame(true, {225, 200});  // 25 px = 50 canvas units
    ExpectAxes(0.5f, 0);
}

TEST_F(JoystickTest, DeadZoneAndDisablingZeroTheAxes) {
    stick->deadZone = 0.2f;
    Frame(true, {300, 400});
    Frame(true, {315, 400});
    // 15 px gives 0.15, below the dead zone of 0.2.
    ExpectAxes(0, 0);
    Frame(true, {330, 400});
    // Past the dead zone the raw value is reported: 0.3, not stretched to (0.3 - 0.2) / 0.8 =
    // 0.125.
    ExpectAxes(0.3f, 0);

    // The finger is still down and no frame follows, so disabling has to reset the axes and hide
    // the base by itself.
    stick->SetEnabled(false);
    ExpectAxes(0, 0);
    EXPECT_FALSE(stick->visible());
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}
}  // namespace
