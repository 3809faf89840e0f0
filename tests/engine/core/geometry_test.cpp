/*
 * Checks ray and plane geometry: when a ray counts as hitting a plane, at what distance, and on
 * which side of the plane a point lies.
 */
#include "engine/core/geometry.hpp"

#include <gtest/gtest.h>

using namespace eng;

TEST(PlaneRaycast, CountsOnlyCrossingsAheadOfTheOrigin) {
    Plane ground(Vec3::up(), Vec3{0, 2, 0});
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // In the last row the direction has length 5, so each unit along the ray drops 0.8; from
    // height 6 to 2 takes 5 units.
    const Case cases[] = {
        {Ray({0, 5, 0}, {0, -1, 0}), true, 3},
        {Ray({0, 5, 0}, {0, 1, 0}), false, -3},  // plane behind: negative distance
        {Ray({0, 5, 0}, {1, 0, 0}), false, 0},   // parallel
        {Ray({0, 2, 0}, {0, -1, 0}), false, 0},  // starts on it: distance 0 does not count
        {Ray({0, 6, 0}, {3, -4, 0}), true, 5},
    };
    for (const Case& c : cases) {
        // No case expects 123, so a miss must write enter too.
        float enter = 123;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

TEST(PlaneDistance, IsSignedByTheNormalSide) {
    Plane p(Vec3{0, 0, 2}, 4);  // normal normalised: z = -4
    // The signed distance here is z + 4: the origin gives 4, z = -4 gives 0 and z = -5 gives -1,
    // the negative side.
    EXPECT_NEAR(p.GetDistanceToPoint({0, 0, 0}), 4, 1e-6f);
    EXPECT_NEAR(p.GetDistanceToPoint({7, 1, -4}), 0, 1e-6f);
    EXPECT_FALSE(p.GetSide({0, 0, -5}));
    EXPECT_TRUE(Ray({0, 0, 0}, {0, 0, 10}).GetPoint(2) == Vec3(0, 0, 2));
}
