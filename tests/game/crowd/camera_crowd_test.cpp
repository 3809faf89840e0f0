// The arena camera fed by a real player crowd: its start count sets the zoom, and the camera ends
// the frame over the centre of the units.
#include <gtest/gtest.h>

#include "engine/io/input.hpp"
#include "game/crowd/camera_control.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

namespace game {
namespace {

TEST(CameraCrowd, StartUnitsSetTheZoomAndTheCameraSitsOverTheirCentre) {
    crowd_test::CrowdArena arena;
    crowd_test::CrowdRig player;
    eng::Ref<CameraControl> camera;
    arena.Load([&](eng::Scene& s) {
        eng::GameObject* unit = crowd_test::MakeUnitTemplate(s);
        player = crowd_test::MakeCrowd(s, unit, {10, 0, -4}, 20, true, "Player");
        camera = s.CreateObject("camera")->AddComponent<CameraControl>();
        camera->_allUnitsMain = player.roster->transform();
        player.crowd->_cameraControl = camera;
    });
    arena.Frames(1);
    ASSERT_EQ(player.count(), 20);
    EXPECT_NEAR(camera->yOffset, 29 + 20 * 0.6f, 1e-3f);
    EXPECT_NEAR(camera->zOffset, -25 - 19 * 0.4f, 1e-3f);
    EXPECT_NEAR(camera->yOffset_1, 35 + 20 * 0.32f, 1e-3f);  // still below its limit of 46

    arena.scene.Frame(0.2f);  // a long frame lands the camera on its target
    const eng::Vec3 c = camera->AvaragePos();
    const eng::Vec3 at = camera->transform()->position();
    EXPECT_NEAR(at.x, c.x, 1e-4f);
    EXPECT_NEAR(at.y, camera->yOffset, 1e-4f);
    EXPECT_NEAR(at.z, c.z + camera->zOffset, 1e-4f);
    EXPECT_NEAR(c.x, 10, 3);  // the units stand around their crowd's node
    EXPECT_NEAR(c.z, -4, 3);
}

}  // namespace
}  // namespace game
