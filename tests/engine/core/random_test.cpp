/*
 * Checks the seeded random generator that gameplay draws from. Integer ranges leave out the upper
 * bound, while float ranges include both ends. The tests draw many values from fixed seeds, so a
 * run either passes every time or fails every time. The last tests check that a seed fixes the
 * sequence, for separate generators and for the shared one.
 */
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace eng;

TEST(RandomInt, StaysInHalfOpenRangeAndCoversIt) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 2}, {0, 5}, {-3, 3}, {10, 11}, {-7, -2}};
    Random r(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b) << "drew the excluded upper bound";
            seen.insert(v);
        }
        // As many distinct values as the range is wide means that none was left out; {10, 11} can
        // give only 10.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a) << "range [" << c.a << ", " << c.b << ")";
    }
}

TEST(RandomInt, EmptyOrReversedRangeGivesTheLowerArgument) {
    Random r(1);
    EXPECT_EQ(r.Range(4, 4), 4);
    // With reversed arguments the first one comes back, here the larger of the two.
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(RandomInt, HandlesTheWidestRange) {
    Random r(5);
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it in int would
    // overflow.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(lo, hi);
        ASSERT_LT(v, hi);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomInt, SpreadsEvenlyOverTheValues) {
    Random r(7);
    int counts[3] = {};
    const int n = 300000;
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
    // Each value is expected 100000 times, give or take 3000. The standard deviation is about 258,
    // so an even generator stays well inside.
    for (int c : counts) EXPECT_NEAR(c, n / 3, n / 100);
}

TEST(RandomFloat, ReachesBothEndsExactly) {
    // Value() has 2^24 equal steps with 0 and 1 among them. These seeds were found by search:
    // their first draw is the lowest and the highest step.
    const uint64_t lowSeed = 3054910, highSeed = 19333426;
    EXPECT_EQ(Random(lowSeed).Value(), 0.0f);
    EXPECT_EQ(Random(highSeed).Value(), 1.0f);
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0.25f, 0.75f}, {0.1f, 0.7f}, {-3.3f, 17.9f}, {0.5f, -1.5f}};
    for (const Case& c : cases) {
        // The ends are compared exactly, so rounding must not miss them. In the reversed range
        // {0.5, -1.5} the lowest draw still gives the first argument, 0.5.
        EXPECT_EQ(Random(lowSeed).Range(c.a, c.b), c.a);
        EXPECT_EQ(Random(highSeed).Range(c.a, c.b), c.b);
    }
}

TEST(RandomFloat, StaysInsideAnyRange) {
    struct Case {
        float a, b;
    };
    // Includes a zero-width range, a reversed one, and two neighbouring floats with nothing
    // between them.
    const Case cases[] = {{-0.5f, 0.5f}, {0.1f, 0.7f},  {5, 5},
                          {3, -3},       {-1e6f, 1e6f}, {1, std::nextafter(1.0f, 2.0f)}};
    Random r(3);
    for (const Case& c : cases) {
        float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        double sum = 0;
        for (int i = 0; i < 20000; ++i) {
            float v = r.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sum += v;
        }
        // The mean may be off by 2% of the width; the small constant leaves room for rounding when
        // the width is zero.
        EXPECT_NEAR(sum / 20000, (double(lo) + hi) / 2, (double(hi) - lo) * 0.02 + 1e-6);
    }
}

TEST(RandomSequence, SameSeedSameSequenceDifferentSeedDifferent) {
    Random a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        // Drawn once per round and kept, so that all three generators advance in step.
        uint32_t x = a.NextUInt();
        ASSERT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomSequence, IsFixedAcrossPlatforms) {
    // xoshiro128** seeded through SplitMix64, pinned: a change here changes every seeded game.
    Random r(1);
    std::vector<uint32_t> got;
    for (int i = 0; i < 4; ++i) got.push_back(r.NextUInt());
    EXPECT_EQ(got, (std::vector<uint32_t>{1695105466u, 1423115009u, 634581793u, 1068227753u}))
        << ::testing::PrintToString(got);
}

TEST(RandomGlobal, InitStateRestartsTheSharedSequence) {
    Random::InitState(12345);
    int first[5];
    for (int& v : first) v = Random::Global().Range(0, 1000000);
    Random::InitState(12345);
    for (int v : first) EXPECT_EQ(Random::Global().Range(0, 1000000), v);
    Random local(12345);
    // The draws above moved the shared generator on, so it is reset before being compared with a
    // fresh one.
    Random::InitState(12345);
    EXPECT_EQ(Random::Global().NextUInt(), local.NextUInt());
}
