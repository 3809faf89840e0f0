/*
 * Checks how a camera maps world points to screen pixels, using poses simple enough to work out by
 * hand. The fixture builds a camera from a pose, a vertical field of view and a pixel size. Later
 * tests compare the frustum planes with that projection, so a wrong projection can fail them too.
 * Screen y grows upward from the bottom edge, and the z of a screen point is its depth along the
 * view.
 */
#include "engine/view/camera.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/view/view_test_util.hpp"

using namespace eng;

namespace {
class CameraTest : public ::testing::Test {
protected:
    // The fixed pixel size keeps results independent of the global screen size until a test passes
    // an empty size. With the defaults the view is 60 degrees high and 4:3 wide.
    Camera* MakeCamera(Vec3 pos, Vec3 euler, float fov = 60, Vec2 size = {800, 600}) {
        GameObject* o = scene.CreateObject("cam");
        o->transform()->SetPositionAndRotation(pos, Quat::Euler(euler));
        Camera* c = o->AddComponent<Camera>();
        c->fieldOfView = fov;
        c->SetScreenSize(size);
        return c;
    }
    // Members are built in this order and destroyed in reverse, so the scene lives entirely within
    // the services scope.
    ServicesScope services;
    Scene scene;
};

// Half of the 60 degree view: the height of the top edge above the axis for each unit of depth.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);
}  // namespace

TEST_F(CameraTest, WorldToScreenPointOfACameraAtTheOriginLookingAlongZ) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    struct Case {
        Vec3 world, screen;
    };
    // At depth 10 the top edge is about 5.77 up, and the 4:3 aspect puts the right edge at about
    // 7.70.
    const float d = 10, top = d * kTan30, right = top * 800.0f / 600.0f;
    const Case cases[] = {
        {{0, 0, d}, {400, 300, d}},      // straight ahead: the centre, z = distance
        {{0, top, d}, {400, 600, d}},    // on the top edge of the 60 degree view
        {{0, -top, d}, {400, 0, d}},     // bottom edge: y origin is the bottom
        {{right, 0, d}, {800, 300, d}},  // +x is screen right
        {{-right / 2, top / 2, d}, {200, 450, d}},
        {{0, 0, 0.3f}, {400, 300, 0.3f}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f));
    // Only depth is checked here; the x and y of a point behind the camera are not asserted.
    EXPECT_LT(cam->WorldToScreenPoint({1, 1, -5}).z, 0.0f) << "behind the camera has negative depth";
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 1, -5}).z, -5.0f, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenPointFollowsTheCameraPose) {
    // Tilted 45 degrees down from (0, 10, -10): the origin is dead ahead at distance sqrt(200).
    Camera* tilted = MakeCamera({0, 10, -10}, {45, 0, 0});
    EXPECT_TRUE(Near(tilted->WorldToScreenPoint({0, 0, 0}), {400, 300, std::sqrt(200.0f)}, 1e-2f));
    EXPECT_GT(tilted->WorldToScreenPoint({0, 0, 5}).y, 300) << "farther along the ground is higher on screen";

    // Yawed 90 degrees, the camera looks along +x and its right is world -z.
    Camera* yawed = MakeCamera({0, 0, 0}, {0, 90, 0});
    EXPECT_TRUE(Near(yawed->WorldToScreenPoint({5, 0, 0}), {400, 300, 5}, 1e-2f));
    EXPECT_GT(yawed->WorldToScreenPoint({5, 0, -1}).x, 400);
    EXPECT_LT(yawed->WorldToScreenPoint({5, 0, 1}).x, 400);
}

TEST_F(CameraTest, ViewportRectAndScreenSizePlaceThePixels) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Half the width from 0.5 covers pixels 400 to 800, and half the height from 0.25 covers 150
    // to 450, so the centre is (600, 300).
    cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 4}), {600, 300, 4}, 1e-2f));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);

    cam->SetScreenSize({});  // back to following the screen
    Input::SetScreenSize({1080, 1920});
    // The default rectangle covers the whole screen again, which puts a point straight ahead at
    // half of 1080 x 1920.
    cam->rect = {};
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 4}), {540, 960, 4}, 1e-2f));
}

TEST_F(CameraTest, OrthographicViewMapsWorldUnitsLinearly) {
    Camera* cam = MakeCamera({0, 50, 0}, {90, 0, 0}, 60, {400, 400});  // looking straight down
    cam->orthographic = true;
    // This is half the view height: 20 units span 400 pixels, or 20 pixels a unit. The point (5,
    // 0, 10) therefore lands 100 right of and 200 above the centre.
    cam->orthographicSize = 10;
    // Looking down, camera up is world +z and camera right stays +x.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({0, 0, 0}), {200, 200, 50}, 1e-2f));
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({5, 0, 10}), {300, 400, 50}, 1e-2f));
    // Raising the point by 40 changes its depth from 50 to 10 but not its pixel, as there is no
    // perspective.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint({5, 40, 10}), {300, 400, 10}, 1e-2f));
}

TEST_F(CameraTest, FrustumPlanesComeLeftRightBottomTopNearFarWithInwardNormals) {
    // A 90 degree square view puts each side plane at 45 degrees, so its normal has two equal
    // parts of sqrt(0.5).
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, 90, {500, 500});
    cam->nearClipPlane = 1;
    cam->farClipPlane = 100;
    auto planes = cam->FrustumPlanes();
    const float s = std::sqrt(0.5f);
    const Vec3 normals[] = {{s, 0, s}, {-s, 0, s}, {0, s, s}, {0, -s, s}, {0, 0, 1}, {0, 0, -1}};
    // A plane holds where dot(normal, p) + distance is 0. The sides pass through the camera at the
    // origin, near at z = 1 gives -1, and far at z = 100 gives 100.
    const float distances[] = {0, 0, 0, 0, -1, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Near(planes[i].normal, normals[i], 1e-4f)) << "plane " << i;
        EXPECT_NEAR(planes[i].distance, distances[i], 1e-3f) << "plane " << i;
    }
}

TEST_F(CameraTest, FrustumPlanesAgreeWithTheScreenForAMovedCamera) {
    Camera* cam = MakeCamera({3, 12, -20}, {40, 25, 0}, 50, {540, 960});
    auto planes = cam->FrustumPlanes();
    // A fixed seed gives the same points on each run, so a reported index can be reproduced.
    Random rng(11);
    int inside = 0;
    for (int i = 0; i < 2000; ++i) {
        Vec3 p{rng.Range(-60.0f, 60.0f), rng.Range(-40.0f, 40.0f), rng.Range(-40.0f, 80.0f)};
        Vec3 sp = cam->WorldToScreenPoint(p);
        // Points within a pixel of an edge count as neither on nor off screen, so rounding cannot
        // fail the comparison. The far plane is not considered, so the sample box must stay nearer
        // than it; its farthest corner is about 129 units away.
        bool onScreen = sp.z > cam->nearClipPlane && sp.x > 1 && sp.x < 539 && sp.y > 1 && sp.y < 959;
        bool offScreen = sp.z < cam->nearClipPlane || sp.x < -1 || sp.x > 541 || sp.y < -1 || sp.y > 961;
        bool planesSay = true;
        // The normals point inward, so a point is inside when no plane gives it a negative
        // distance.
        for (const Plane& pl : planes) planesSay &= pl.GetDistanceToPoint(p) >= 0;
        if (onScreen) {
            EXPECT_TRUE(planesSay) << "point " << i;
        }
        if (offScreen) {
            EXPECT_FALSE(planesSay) << "point " << i;
        }
        inside += onScreen;
    }
    EXPECT_GT(inside, 50);  // the sample really tests both sides
}

TEST_F(CameraTest, ARayLeavingTheViewCrossesTheSidePlaneItLeavesBy) {
    // The screen-edge pointer's test: from a point in view, walk along a ray and find the first
    // side plane crossed.
    Camera* cam = MakeCamera({0, 30, -25}, {48, 0, 0}, 40, {540, 960});
    auto planes = cam->FrustumPlanes();
    struct Case {
        Vec3 dir;
        int side;  // 0 left, 1 right, 2 bottom, 3 top
    };
    const Case cases[] = {{{1, 0, 0}, 1}, {{-1, 0, 0}, 0}, {{0, 0, 1}, 3}, {{0, 0, -1}, 2}};
    for (const Case& c : cases) {
        Ray ray({0, 0, 0}, c.dir);
        float best = Mathf::Infinity;
        int side = -1;
        // Only the four side planes are tried; near and far come after them in the array.
        for (int i = 0; i < 4; ++i) {
            float enter;
            // The hit test must come first, as enter has no value of its own before Raycast sets
            // it.
            if (planes[i].Raycast(ray, enter) && enter < best) {
                best = enter;
                side = i;
            }
        }
        EXPECT_EQ(side, c.side);
        Vec3 exit = cam->WorldToScreenPoint(ray.GetPoint(best));
        // Indexed like the planes: left and right are compared in x, bottom and top in y.
        float edge[] = {0, 540, 0, 960};
        EXPECT_NEAR(c.side < 2 ? exit.x : exit.y, edge[c.side], 0.5f);
    }
}

TEST_F(CameraTest, TheSceneListsEnabledCamerasOnly) {
    Camera* first = MakeCamera({}, {});
    Camera* second = MakeCamera({}, {});
    second->SetEnabled(false);
    // One camera is off through its component and the other through its object; either is enough
    // to leave the list.
    first->gameObject()->SetActive(false);
    EXPECT_TRUE(scene.registry<Camera>().items().empty());
    second->SetEnabled(true);
    EXPECT_EQ(scene.registry<Camera>().items(), std::vector<Camera*>{second});
}
