// The arena camera: clamped zoom steps per unit gained or lost, and the follow of the units' centre
// by the camera, the minimap camera and the score canvas.
#include <gtest/gtest.h>

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/crowd/camera_control.hpp"

namespace game {
namespace {

// A camera following a roster node with units at the given positions, a minimap camera and a
// floating score canvas with its text.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = scene.CreateObject("camera")->AddComponent<CameraControl>();
        roster = scene.CreateObject("MainUnits")->transform();
        miniMap = scene.CreateObject("minimap")->transform();
        canvas = scene.CreateObject("score canvas");
        canvasRef = canvas;
        canvas->transform()->SetPosition({0, 5, 0});
        text = scene.CreateObject("score")->AddComponent<eng::Text>();
        text->fontSize = 1.3f;
        camera->_allUnitsMain = roster;
        camera->_miniMapCamera = miniMap;
        camera->_scoreCanvas = canvas;
        camera->_mainScoreText = text;
    }

    eng::GameObject* Unit(eng::Vec3 at) {
        eng::GameObject* u = scene.CreateObject("unit", roster);
        u->transform()->SetPosition(at);
        return u;
    }
    void Frame(float dt) {
        eng::Input::BeginFrame(false, {});
        scene.Frame(dt);
    }
    void Add(int n) {
        for (int i = 0; i < n; ++i) camera->CamearaAdd();
    }
    void Remove(int n) {
        for (int i = 0; i < n; ++i) camera->CameraRemove();
    }

    eng::ServicesScope services;
    eng::Scene scene;
    CameraControl* camera = nullptr;
    eng::Transform* roster = nullptr;
    eng::Transform* miniMap = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::Ref<eng::GameObject> canvasRef;
    eng::Text* text = nullptr;
};

struct ZoomCase {
    int adds;
    float z, y, y1, font;
};

TEST_F(CameraTest, GrowingCrowdZoomsOutUntilEveryLimit) {
    // Checkpoints of one crowd growing from its first unit; each step is single-precision as in play.
    const ZoomCase cases[] = {
        {1, -25.0f, 29.6f, 35.32f, 1.34f},   // z starts outside its range: the first step clamps it
        {34, -38.2f, 49.4f, 45.88f, 2.66f},  //
        {35, -38.6f, 50.0f, 46.0f, 2.70f},   // minimap height at its limit
        {80, -56.6f, 77.0f, 46.0f, 4.5f},    // font size at its limit
        {139, -80.2f, 92.0f, 46.0f, 4.5f},   //
        {140, -80.5f, 92.0f, 46.0f, 4.5f},   // farthest
        {200, -80.5f, 92.0f, 46.0f, 4.5f},
    };
    int done = 0;
    for (const ZoomCase& c : cases) {
        Add(c.adds - done);
        done = c.adds;
        EXPECT_NEAR(camera->zOffset, c.z, 1e-3f) << c.adds;
        EXPECT_NEAR(camera->yOffset, c.y, 1e-3f) << c.adds;
        EXPECT_NEAR(camera->yOffset_1, c.y1, 1e-3f) << c.adds;
        EXPECT_NEAR(text->fontSize, c.font, 1e-3f) << c.adds;
        EXPECT_GE(camera->zOffset, -80.5f);
        EXPECT_LE(camera->yOffset, 92);
        EXPECT_LE(camera->yOffset_1, 46);
        EXPECT_LE(text->fontSize, 4.5f);
    }
}

TEST_F(CameraTest, HighestPointComesWithTheHundredAndSixthUnit) {
    Add(105);
    EXPECT_LT(camera->yOffset, 92);
    Add(1);
    EXPECT_EQ(camera->yOffset, 92);
}

TEST_F(CameraTest, ShrinkingUndoesOneStepPerUnitButForgetsClampedSteps) {
    Add(200);
    Remove(1);
    EXPECT_NEAR(camera->zOffset, -80.1f, 1e-3f);
    EXPECT_NEAR(camera->yOffset, 91.4f, 1e-3f);
    EXPECT_NEAR(camera->yOffset_1, 45.68f, 1e-3f);
    EXPECT_NEAR(text->fontSize, 4.46f, 1e-3f);
    Remove(199);  // back to no unit: every value ends at its lower limit, not where it began
    EXPECT_EQ(camera->zOffset, -25);
    EXPECT_EQ(camera->yOffset, 27);
    EXPECT_EQ(camera->yOffset_1, 27);
    EXPECT_NEAR(text->fontSize, 1.3f, 1e-6f);
}

TEST_F(CameraTest, FirstRemoveAlsoClampsTheStartDistance) {
    Remove(1);
    EXPECT_EQ(camera->zOffset, -25);
    EXPECT_NEAR(camera->yOffset, 28.4f, 1e-5f);
    EXPECT_NEAR(camera->yOffset_1, 34.68f, 1e-5f);
    EXPECT_NEAR(text->fontSize, 1.3f, 1e-6f);
}

TEST_F(CameraTest, StepsWithoutAScoreTextStillZoom) {
    camera->_mainScoreText = nullptr;
    Add(3);
    EXPECT_NEAR(camera->yOffset, 30.8f, 1e-4f);
}

TEST_F(CameraTest, LongFrameLandsEverythingOnTheUnitsCentre) {
    Unit({2, 0, 4});
    Unit({4, 0, 8});
    Unit({100, 0, 100})->SetActive(false);  // out of play: not in the centre
    EXPECT_EQ(camera->AvaragePos(), (eng::Vec3{3, 0, 6}));

    Frame(0.2f);  // 7 per second over 0.2 s: the fraction is held at 1
    EXPECT_EQ(camera->transform()->position(), (eng::Vec3{3, 29, 6 - 23.75f}));
    EXPECT_EQ(miniMap->position(), (eng::Vec3{3, 35, 6}));             // right above the centre
    EXPECT_EQ(canvas->transform()->position(), (eng::Vec3{3, 5, 6}));  // keeps its height
}

TEST_F(CameraTest, ShortFrameMovesAFractionOfTheWay) {
    Unit({10, 0, 0});
    camera->_scoreSpeed = 2;
    Frame(0.02f);
    EXPECT_NEAR(camera->transform()->position().x, 10 * 7 * 0.02f, 1e-5f);
    EXPECT_NEAR(camera->transform()->position().y, 29 * 7 * 0.02f, 1e-4f);
    EXPECT_NEAR(miniMap->position().y, 35 * 7 * 0.02f, 1e-4f);
    EXPECT_NEAR(canvas->transform()->position().x, 10 * 2 * 0.02f, 1e-5f);
}

TEST_F(CameraTest, NoActiveUnitFreezesTheCamera) {
    Unit({10, 0, 0})->SetActive(false);
    camera->transform()->SetPosition({1, 2, 3});
    EXPECT_TRUE(std::isnan(camera->AvaragePos().x));
    Frame(0.2f);
    EXPECT_EQ(camera->transform()->position(), (eng::Vec3{1, 2, 3}));
    EXPECT_EQ(miniMap->position(), (eng::Vec3{}));
    EXPECT_TRUE(canvasRef);
}

TEST_F(CameraTest, EmptyRosterDropsTheScoreCanvasAndShiftsTheCameraByItsOffsets) {
    camera->transform()->SetPosition({1, 2, 3});
    Frame(0.2f);
    EXPECT_FALSE(canvasRef);
    EXPECT_EQ(camera->transform()->position(), (eng::Vec3{1, 29, 3 - 23.75f}));
    EXPECT_EQ(miniMap->position(), (eng::Vec3{1, 35, 3}));
    Frame(0.2f);  // the target moves with the camera: it keeps drifting back by the offset
    EXPECT_EQ(camera->transform()->position(), (eng::Vec3{1, 29, 3 - 2 * 23.75f}));
}

TEST_F(CameraTest, GoneRosterStopsTheFollow) {
    Unit({10, 0, 0});
    Frame(0.2f);
    const eng::Vec3 last = camera->transform()->position();
    scene.Destroy(roster->gameObject());
    Frame(0.2f);
    Frame(0.2f);
    EXPECT_EQ(camera->transform()->position(), last);
    EXPECT_TRUE(canvasRef);  // only an empty roster removes the canvas
}

TEST_F(CameraTest, QKeyReloadsTheActiveScene) {
    eng::Scene game;
    game.RegisterScene(1, [](eng::Scene& s) { s.CreateObject("camera")->AddComponent<CameraControl>(); });
    game.LoadSceneNow(1);
    eng::Ref<CameraControl> before = game.FindObjectOfType<CameraControl>();
    eng::Input::BeginFrame(false, {});
    game.Frame(0.016f);
    ASSERT_TRUE(before);

    eng::Input::BeginFrame(true, {10, 10});  // touches never reload
    game.Frame(0.016f);
    EXPECT_TRUE(before);

    eng::Input::BeginFrame(false, {});
    eng::Input::PressKey(eng::Key::Q);
    game.Frame(0.016f);
    EXPECT_FALSE(before);
    EXPECT_NE(game.FindObjectOfType<CameraControl>(), nullptr);
    EXPECT_EQ(game.activeSceneIndex(), 1);
}

}  // namespace
}  // namespace game
