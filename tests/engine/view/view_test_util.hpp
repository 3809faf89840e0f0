// Shared checks for the view tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.hpp"

// Compares each component on its own, limits included, and fails on NaN because no comparison with
// it holds. Returning a result lets EXPECT_TRUE print both vectors.
inline ::testing::AssertionResult Near(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
