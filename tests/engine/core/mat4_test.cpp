/*
 * Checks the 4x4 matrices that place objects and project them to the screen. Pose tests compare
 * matrices with the same work done by quaternions and vectors; camera tests push chosen points
 * through view and projection matrices and compare where they land.
 */
#include "engine/core/mat4.hpp"

#include <gtest/gtest.h>

#include "tests/engine/core/test_util.hpp"

using namespace eng;

namespace {
::testing::AssertionResult NearMat(const Mat4& a, const Mat4& b, float eps = 1e-4f) {
    // Elements are stored by column, so a reported index i means column i / 4, row i % 4; index 12
    // is the x translation.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > eps)
            return ::testing::AssertionFailure() << "element " << i << " differs";
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Mat4Pose, TrsMatchesTheTransformOfAPoint) {
    Vec3 pos{1, 2, 3}, scale{2, 1, 0.5f};
    Quat rot = Quat::Euler(30, 60, 10);
    Mat4 m = Mat4::TRS(pos, rot, scale);
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{-2, 5, 1}}) {
        EXPECT_TRUE(Near(m.MultiplyPoint(p), pos + rot * Vec3::Scale(scale, p)));
        // A vector is scaled and rotated but not moved: for the zero input the point lands on pos
        // and the vector stays zero.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rot * Vec3::Scale(scale, p)));
    }
    // Column-major: the translation sits in elements 12..14, ready for GL.
    EXPECT_EQ(m.m[12], 1);
    EXPECT_EQ(m.m[13], 2);
    EXPECT_EQ(m.m[14], 3);
    // The matrix nearest the point acts first, so this product scales, then rotates, then
    // translates.
    EXPECT_TRUE(NearMat(Mat4::Translate(pos) * Mat4::Rotate(rot) * Mat4::Scale(scale), m));
}

TEST(Mat4Pose, InverseUndoesAndProductComposesInOrder) {
    Mat4 a = Mat4::TRS({1, -2, 3}, Quat::Euler(10, 20, 30), {2, 2, 3});
    Mat4 b = Mat4::Perspective(60, 1.5f, 0.3f, 1000) * Mat4::View({4, 5, 6}, Quat::Euler(40, 0, 0));
    EXPECT_TRUE(NearMat(a * Mat4::Inverse(a), Mat4::Identity()));
    EXPECT_TRUE(NearMat(Mat4::Inverse(b) * b, Mat4::Identity(), 1e-3f));
    Vec3 p{0.3f, -1, 2};
    // The product applies b first. As b holds a perspective, MultiplyPoint has to divide by w for
    // the two sides to agree.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-3f));
    EXPECT_TRUE(NearMat(a.transposed().transposed(), a));
    // Zero scale on y flattens space and has no inverse; the identity comes back instead.
    Mat4 singular = Mat4::Scale({1, 0, 1});
    EXPECT_EQ(Mat4::Inverse(singular), Mat4::Identity());
}

TEST(Mat4Camera, ViewPutsWhatTheCameraFacesAtNegativeZ) {
    // A camera at (0, 10, -10) turned 45 degrees down looks at the origin.
    Vec3 eye{0, 10, -10};
    Mat4 v = Mat4::View(eye, Quat::Euler(45, 0, 0));
    EXPECT_TRUE(Near(v.MultiplyPoint(eye), Vec3::zero()));
    // The camera is sqrt(100 + 100), about 14.14, from the origin, and what lies ahead of it has
    // negative z.
    EXPECT_TRUE(Near(v.MultiplyPoint({0, 0, 0}), {0, 0, -std::sqrt(200.0f)}));
    // Camera right stays +x, camera up stays +y.
    EXPECT_TRUE(Near(v.MultiplyVector(Quat::Euler(45, 0, 0) * Vec3::right()), Vec3::right()));
    EXPECT_TRUE(Near(v.MultiplyVector(Quat::Euler(45, 0, 0) * Vec3::up()), Vec3::up()));
    EXPECT_TRUE(NearMat(Mat4::LookAt(eye, Vec3::zero()), v));
}

TEST(Mat4Camera, PerspectiveMapsTheNearAndFarPlanesAndTheFieldOfView) {
    // With near 1 and far 100, depth 1 maps to z = -1 and depth 100 to z = 1. At depth 5 the top
    // edge is at height 5 and, with aspect 2, the right edge at x = 10.
    Mat4 p = Mat4::Perspective(90, 2.0f, 1, 100);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-3f));
    // At 90 degrees the top edge at depth d is at height d; the right edge at aspect * d.
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 5, -5}), {0, 1, p.MultiplyPoint({0, 0, -5}).z}));
    EXPECT_NEAR(p.MultiplyPoint({10, 0, -5}).x, 1.0f, 1e-5f);
}

TEST(Mat4Camera, OrthoMapsTheBoxOntoTheCube) {
    Mat4 o = Mat4::Ortho(0, 540, 0, 960, -1, 1);
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 0}), {-1, -1, 0}));
    EXPECT_TRUE(Near(o.MultiplyPoint({540, 960, 0}), {1, 1, 0}));
    // Near and far are distances ahead of the camera, so 2 and 10 correspond to z = -2 and z =
    // -10.
    Mat4 depth = Mat4::Ortho(-1, 1, -1, 1, 2, 10);
    EXPECT_NEAR(depth.MultiplyPoint({0, 0, -2}).z, -1, 1e-5f);
    EXPECT_NEAR(depth.MultiplyPoint({0, 0, -10}).z, 1, 1e-5f);
}
