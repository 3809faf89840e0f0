/*
 * Checks the range, smoothness and variation of the Perlin noise by sampling it over grids and
 * lines that include negative coordinates.
 */
#include "engine/core/noise.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;

TEST(PerlinNoise, StaysInZeroToOneAndUsesMostOfIt) {
    // Both start at the wrong end of the range, so samples have to pull them apart.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            float v = Noise::Perlin(-50.0f + i * 0.37f, -20.0f + j * 0.29f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoise, IsHalfOnLatticePointsAndSmoothBetween) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(Noise::Perlin(float(x), float(y)), 0.5f);
    // Small steps make small changes (no seams at cell borders, including negative ones).
    for (float x = -2.0f; x < 2.0f; x += 0.01f) {
        // A step of 0.001 may change the value by less than 0.01, which a jump at a cell border
        // would exceed.
        float a = Noise::Perlin(x, 0.3f), b = Noise::Perlin(x + 0.001f, 0.3f);
        ASSERT_LT(std::fabs(a - b), 0.01f) << "at x = " << x;
    }
}

TEST(PerlinNoise, VariesWithBothCoordinates) {
    // Uses cell centres, because whole-number points give 0.5 everywhere and could not differ.
    EXPECT_NE(Noise::Perlin(0.5f, 0.5f), Noise::Perlin(1.5f, 0.5f));
    EXPECT_NE(Noise::Perlin(0.5f, 0.5f), Noise::Perlin(0.5f, 1.5f));
    EXPECT_EQ(Noise::Perlin(3.3f, -7.1f), Noise::Perlin(3.3f, -7.1f));
}
