/*
 * Checks how a camera brain drives a real camera from virtual rigs. Each frame the brain picks the
 * enabled rig with the highest priority and gives the camera that rig's position, rotation and
 * field of view, cutting to it or blending. A rig with a follow target is placed at target plus
 * offset, closing the gap over its damping time if it has one. This happens after LateUpdate, so a
 * frame must run before a change to a rig or target shows on the camera.
 */
#include "engine/view/virtual_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene.hpp"
#include "engine/view/camera.hpp"
#include "tests/engine/view/view_test_util.hpp"

using namespace eng;

namespace {
// Moves its object after all frame updates of the default group, like the arena camera node.
class LateMover : public Component {
public:
    Vec3 step{};
    void LateUpdate() override { transform()->SetPosition(transform()->position() + step); }
    THRONG_FIELDS(step)
};

// Puts the camera and its brain on one object and adds a target at the origin; rigs are left to
// each test.
class VirtualCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* camObj = scene.CreateObject("Main Camera");
        camera = camObj->AddComponent<Camera>();
        brain = camObj->AddComponent<CameraBrain>();
        target = scene.CreateObject("giant")->transform();
    }
    // The order of calls matters: rigs made with the same priority tie, and the later one wins.
    VirtualCamera* MakeRig(std::string name, Vec3 euler, int priority = 10) {
        GameObject* o = scene.CreateObject(std::move(name));
        o->transform()->SetRotation(Quat::Euler(euler));
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vec3 cameraPos() const { return camera->transform()->position(); }

    Scene scene;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
};
}  // namespace

TEST_F(VirtualCameraTest, CameraSitsAtTheTargetPlusAWorldOffsetWithTheRigsRotationAndLens) {
    VirtualCamera* rig = MakeRig("city", {42.84f, 0, 0});
    rig->follow = target;
    rig->followOffset = {0, 94.429f, -79.95472f};
    rig->fieldOfView = 40;
    target->SetPositionAndRotation({10, 0.5f, 20}, Quat::Euler(0, 135, 0));  // facing does not matter
    scene.Frame(0.1f);
    // The offset is added in world axes: 0.5 + 94.429 = 94.929 and 20 - 79.95472 = -59.95472.
    // Turned by the target's 135 degrees it would land elsewhere.
    EXPECT_TRUE(Near(cameraPos(), {10, 94.929f, -59.95472f}));
    EXPECT_LT(Quat::Angle(camera->transform()->rotation(), Quat::Euler(42.84f, 0, 0)), 0.01f);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(brain->liveCamera(), rig);

    target->SetPosition({-5, 0.5f, 0});
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), {-5, 94.929f, -79.95472f}));
}

TEST_F(VirtualCameraTest, RigWithoutFollowTargetIsPlacedByItsOwnNode) {
    VirtualCamera* rig = MakeRig("arena", {48, 0, 0});
    rig->fieldOfView = 25;
    rig->follow = target;
    rig->followOffset = {0, 29, -25};
    // This frame writes the followed position into the rig's own node, which is what holds the
    // view once the target is cleared.
    scene.Frame(0.1f);
    // Clearing the follow target stops the view; moving the node by hand moves it again.
    rig->follow = nullptr;
    // Moved far away, so a rig still following would show it at once.
    target->SetPosition({50, 0, 50});
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), {0, 29, -25}));
    rig->transform()->SetPosition({1, 2, 3});
    rig->transform()->SetRotation(Quat::Euler(45, 0, 0));
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), {1, 2, 3}));
    EXPECT_LT(Quat::Angle(camera->transform()->rotation(), Quat::Euler(45, 0, 0)), 0.01f);
}

TEST_F(VirtualCameraTest, DampingClosesTheGapAtAFrameRateIndependentPace) {
    VirtualCamera* rig = MakeRig("city", {});
    rig->follow = target;
    rig->followOffset = {};
    // Damping is set per axis: x and z take one second, y follows at once.
    rig->damping = {1, 0, 1};
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), {0, 0, 0})) << "a rig going live jumps to its target";

    target->SetPosition({10, 10, 0});
    scene.Frame(0.1f);
    // 99% of a gap closes in the damping time: 1 - 0.01^(0.1 / 1) in one 0.1 s frame.
    float part = 1.0f - std::pow(0.01f, 0.1f);
    // The part is about 0.369, so x reaches about 3.69 in this frame.
    EXPECT_TRUE(Near(cameraPos(), {10 * part, 10, 0}));  // y has no damping
    for (int i = 0; i < 9; ++i) scene.Frame(0.1f);
    // Ten frames make the full second: 1% of the gap of 10 remains, giving 9.9.
    EXPECT_NEAR(cameraPos().x, 9.9f, 1e-3f);

    // Ten frames of 0.01 s close the same part as one of 0.1 s.
    target->SetPosition({20, 10, 0});
    float before = cameraPos().x;
    for (int i = 0; i < 10; ++i) scene.Frame(0.01f);
    // The parts left over multiply: 0.01^(0.01) ten times over is 0.01^(0.1), the same as one long
    // frame.
    EXPECT_NEAR(cameraPos().x, before + (20 - before) * part, 1e-3f);
}

TEST_F(VirtualCameraTest, TheHighestPriorityEnabledRigIsLiveAndTiesGoToTheLatest) {
    VirtualCamera* arena = MakeRig("arena", {45, 0, 0}, 10);
    VirtualCamera* city = MakeRig("city", {42.84f, 0, 0}, 10);
    arena->transform()->SetPosition({0, 29, -25});
    city->transform()->SetPosition({0, 94, -80});
    scene.Frame(0.1f);
    // Equal priorities, so the rig enabled last wins.
    EXPECT_EQ(brain->liveCamera(), city);  // enabled later

    // Priority is read again each frame, so raising it takes effect without enabling the rig anew.
    arena->priority = 20;
    scene.Frame(0.1f);
    EXPECT_EQ(brain->liveCamera(), arena);
    EXPECT_TRUE(Near(cameraPos(), {0, 29, -25}));

    arena->gameObject()->SetActive(false);  // the arena is switched off
    scene.Frame(0.1f);
    EXPECT_EQ(brain->liveCamera(), city);
    // With no blend time set in this test, the camera is at the new rig within one frame.
    EXPECT_TRUE(Near(cameraPos(), {0, 94, -80}));

    city->SetEnabled(false);
    scene.Frame(0.1f);
    EXPECT_EQ(brain->liveCamera(), nullptr);
    EXPECT_TRUE(Near(cameraPos(), {0, 94, -80})) << "with no rig the camera stays put";
}

TEST_F(VirtualCameraTest, ABlendGlidesFromTheOldViewToTheNewRig) {
    // Set before the first frame to show that even with a blend time there is nothing to blend
    // from at the start.
    brain->blendTime = 1;
    VirtualCamera* arena = MakeRig("arena", {45, 0, 0}, 20);
    arena->fieldOfView = 40;
    VirtualCamera* city = MakeRig("city", {0, 0, 0}, 10);
    city->fieldOfView = 60;
    city->transform()->SetPosition({0, 100, 0});
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), {0, 0, 0})) << "the first rig is cut to";
    EXPECT_FALSE(brain->isBlending());

    // Switching off the live rig hands over to the lower priority one, and this starts the blend.
    arena->gameObject()->SetActive(false);
    scene.Frame(0.25f);
    scene.Frame(0.25f);  // half way: the ease in and out is at its midpoint
    EXPECT_TRUE(brain->isBlending());
    // A symmetric ease gives exactly one half at its midpoint: height 0 to 100 gives 50, field of
    // view 40 to 60 gives 50, and pitch 45 to 0 gives 22.5.
    EXPECT_TRUE(Near(cameraPos(), {0, 50, 0}));
    EXPECT_NEAR(camera->fieldOfView, 50, 1e-3f);
    EXPECT_NEAR(Quat::Angle(camera->transform()->rotation(), Quat::identity()), 22.5f, 0.01f);
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    // Four frames of 0.25 s use up the one second, after which the values are the new rig's own.
    EXPECT_FALSE(brain->isBlending());
    EXPECT_TRUE(Near(cameraPos(), {0, 100, 0}));
    EXPECT_EQ(camera->fieldOfView, 60);
}

TEST_F(VirtualCameraTest, LookAtTurnsTheRigTowardsItsTarget) {
    VirtualCamera* rig = MakeRig("orbit", {});
    rig->follow = target;
    rig->followOffset = {0, 10, -10};
    rig->lookAt = target;
    target->SetPosition({5, 0, 5});
    scene.Frame(0.1f);
    Vec3 fwd = camera->transform()->forward();
    // The rig sits at (5, 10, -5), so the way to the target is (0, -10, 10), of length sqrt(200).
    EXPECT_TRUE(Near(fwd, Vec3{0, -1, 1}.normalized()));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({5, 0, 5}),
                     {camera->pixelWidth() / 2, camera->pixelHeight() / 2, std::sqrt(200.0f)}, 1e-2f));
}

TEST_F(VirtualCameraTest, SeesTargetsMovedInTheSameFramesLateUpdate) {
    auto* mover = target->gameObject()->AddComponent<LateMover>();
    mover->step = {1, 0, 0};
    VirtualCamera* rig = MakeRig("arena", {});
    rig->follow = target;
    rig->followOffset = {};
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_TRUE(Near(cameraPos(), target->position()));
    // The target has moved once in each frame. A rig that read it before LateUpdate would be one
    // step behind, at x = 1.
    EXPECT_TRUE(Near(cameraPos(), {2, 0, 0}));
}

TEST_F(VirtualCameraTest, ACopiedRigFollowsTheCopyOfItsTemplatesTarget) {
    GameObject* tpl = scene.CreateTemplate("cell");
    GameObject* rigObj = scene.CreateObject("rig", tpl->transform());
    auto* rig = rigObj->AddComponent<VirtualCamera>();
    // A reference inside the template's own tree; copying has to redirect it to the matching
    // object in the copy.
    rig->follow = tpl->transform();
    rig->followOffset = {0, 5, -5};
    rig->priority = 30;
    GameObject* copy = scene.Instantiate(tpl);
    auto* copied = copy->transform()->GetChild(0)->gameObject()->GetComponent<VirtualCamera>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->follow.get(), copy->transform());
    EXPECT_EQ(copied->followOffset, Vec3(0, 5, -5));
    EXPECT_EQ(copied->priority, 30);
    copy->transform()->SetPosition({7, 0, 0});
    scene.Frame(0.1f);
    // The template's rig has the same priority of 30 but must not be the one picked.
    EXPECT_EQ(brain->liveCamera(), copied);
    EXPECT_TRUE(Near(cameraPos(), {7, 5, -5}));
}
