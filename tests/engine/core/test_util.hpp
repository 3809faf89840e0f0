// Approximate comparisons for vectors and rotations.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/math.hpp"

// The tolerance applies to each axis on its own, not to the distance between the points. A NaN
// component fails, as its comparison is false.
inline ::testing::AssertionResult Near(eng::Vec3 a, eng::Vec3 b, float eps = 1e-4f) {
    if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

/// Same rotation (q and -q are the same rotation).
inline ::testing::AssertionResult SameRotation(eng::Quat a, eng::Quat b, float degrees = 0.01f) {
    // Comparing the angle between the rotations, not their components, lets different
    // representations match; the tolerance is in degrees.
    float ang = eng::Quat::Angle(a, b);
    if (ang <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << ang << " degrees";
}
