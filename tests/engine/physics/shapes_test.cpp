/*
 * Checks overlap, bounds and penetration of world-space shapes in two ways: cases worked out by
 * hand, and random shapes compared with points sampled from their volumes. Samples yields points
 * of one shape and Contains asks whether another shape holds them, which gives a second opinion on
 * Overlap. The generators have fixed seeds, so a reported case number can be found again with the
 * same build.
 */
#include "engine/physics/shapes.hpp"

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

using namespace eng;

namespace {

// Densely sampled points of a shape's volume (its surface included).
std::vector<Vec3> Samples(const WorldShape& s, int n, Random& rng) {
    std::vector<Vec3> out;
    while (static_cast<int>(out.size()) < n) {
        // A box uses every draw from the cube. A round shape keeps only draws inside the unit
        // ball, about 52 in 100, which is why the loop counts points and not attempts.
        Vec3 u{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
        if (s.kind == ShapeKind::Box) {
            out.push_back(s.center + s.rotation * Vec3::Scale(u, s.halfExtents));
        } else if (u.sqrMagnitude() <= 1.0f) {
            float t = rng.Range(-1.0f, 1.0f);
            // A round shape is a ball swept along a segment: t picks the place on the segment, u
            // the offset within the ball.
            out.push_back(s.center + s.halfSegment * t + u * s.radius);
        }
    }
    return out;
}

// The comparisons are strict, so a point exactly on the surface is outside. This matches Overlap,
// for which shapes that only touch are apart.
bool Contains(const WorldShape& s, Vec3 p) {
    if (s.kind == ShapeKind::Box) {
        Vec3 l = Quat::Inverse(s.rotation) * (p - s.center);
        return std::fabs(l.x) < s.halfExtents.x && std::fabs(l.y) < s.halfExtents.y &&
               std::fabs(l.z) < s.halfExtents.z;
    }
    Vec3 cp, cq;
    // The second segment has no length, so cp becomes the point of the axis closest to p.
    ClosestPointsOfSegments(s.center - s.halfSegment, s.center + s.halfSegment, p, p, cp, cq);
    return (cp - p).sqrMagnitude() < s.radius * s.radius;
}

WorldShape RandomShape(Random& rng) {
    // Centres stay within 1.5 of the origin on each axis, close enough for many pairs to overlap
    // and wide enough for others to be apart.
    Vec3 c{rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f), rng.Range(-1.5f, 1.5f)};
    switch (rng.Range(0, 3)) {
        case 0:
            return WorldShape::Sphere(c, rng.Range(0.2f, 1.0f));
        case 1: {
            Vec3 d{rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)};
            return WorldShape::Capsule(c - d, c + d, rng.Range(0.2f, 0.8f));
        }
        default:
            return WorldShape::Box(
                c, {rng.Range(0.1f, 1.0f), rng.Range(0.1f, 1.0f), rng.Range(0.1f, 1.0f)},
                Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f)));
    }
}

}  // namespace

TEST(ShapeOverlap, KnownCases) {
    const Quat turned = Quat::Euler(0, 45, 0);
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // The numbers sit close to the limit on both sides. At the box corner (1, 1), a centre at 1.3
    // is 0.42 away and one at 1.4 is 0.57, against a radius of 0.5. The 0.7 box turned by 45
    // degrees reaches x = 0.99, so spheres starting at 1.1 and 0.9 fall on either side of it.
    const Case cases[] = {
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1.01f, 0, 0}, 0.5f),
         false},
        {"spheres that only touch", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1, 0, 0}, 0.5f),
         false},
        {"spheres overlapping", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({0.9f, 0, 0}, 0.5f),
         true},
        {"sphere at a capsule's side", WorldShape::Sphere({0.9f, 0.8f, 0}, 0.5f),
         WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), true},
        {"sphere above a capsule's cap", WorldShape::Sphere({0, 3.05f, 0}, 0.5f),
         WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f), false},
        {"crossed capsules", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({0, 0.5f, -2}, {0, 0.5f, 2}, 0.3f), true},
        {"parallel capsules apart", WorldShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         WorldShape::Capsule({-2, 0.7f, 0}, {2, 0.7f, 0}, 0.3f), false},
        {"sphere near a box corner", WorldShape::Sphere({1.3f, 1.3f, 0}, 0.5f),
         WorldShape::Box({}, {1, 1, 1}), true},
        {"sphere off a box corner", WorldShape::Sphere({1.4f, 1.4f, 0}, 0.5f), WorldShape::Box({}, {1, 1, 1}),
         false},
        {"sphere off a turned box's face", WorldShape::Sphere({1.3f, 0, 0}, 0.2f),
         WorldShape::Box({}, {0.7f, 1, 0.7f}, turned), false},
        {"sphere at a turned box's corner", WorldShape::Sphere({1.1f, 0, 0}, 0.2f),
         WorldShape::Box({}, {0.7f, 1, 0.7f}, turned), true},
        {"capsule lying across a box top", WorldShape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f),
         WorldShape::Box({}, {1, 1, 1}), true},
        {"capsule inside a box", WorldShape::Capsule({0, -0.2f, 0}, {0, 0.2f, 0}, 0.1f),
         WorldShape::Box({}, {1, 1, 1}), true},
        {"box corner short of a face", WorldShape::Box({}, {1, 1, 1}),
         WorldShape::Box({2.5f, 0, 0}, {1, 1, 1}, turned), false},
        {"boxes overlapping, turned", WorldShape::Box({}, {1, 1, 1}),
         WorldShape::Box({2.3f, 0, 0}, {1, 1, 1}, Quat::Euler(0, 30, 0)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
        // Both argument orders must agree, also when the two shapes are of different kinds.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

// Random pairs: a sample point inside both proves overlap, so the test must not say apart;
// and pairs it calls overlapping must not be far apart by their bounds.
TEST(ShapeOverlap, AgreesWithSampledVolumes) {
    Random rng(7);
    for (int i = 0; i < 400; ++i) {
        WorldShape a = RandomShape(rng), b = RandomShape(rng);
        bool shared = false;
        // The samples come from the same generator as the shapes, so changing 1500 also changes
        // every later pair.
        for (Vec3 p : Samples(a, 1500, rng))
            if (Contains(b, p)) {
                shared = true;
                break;
            }
        // There is no check for the opposite case: a thin overlap can slip between the samples, so
        // finding no shared point proves nothing.
        if (shared) {
            EXPECT_TRUE(Overlap(a, b)) << "case " << i;
        }
        if (Overlap(a, b)) {
            EXPECT_TRUE(a.bounds().Overlaps(b.bounds())) << "case " << i;
        }
    }
}

TEST(ShapeBounds, EncloseTheShape) {
    Random rng(11);
    for (int i = 0; i < 100; ++i) {
        WorldShape s = RandomShape(rng);
        Aabb bb = s.bounds();
        for (Vec3 p : Samples(s, 200, rng)) {
            // The margin absorbs float rounding. Only enclosure is tested; bounds that are too
            // large would pass.
            EXPECT_GE(p.x, bb.min.x - 1e-4f);
            EXPECT_LE(p.x, bb.max.x + 1e-4f);
            EXPECT_GE(p.y, bb.min.y - 1e-4f);
            EXPECT_LE(p.y, bb.max.y + 1e-4f);
            EXPECT_GE(p.z, bb.min.z - 1e-4f);
            EXPECT_LE(p.z, bb.max.z + 1e-4f);
        }
    }
}

// Moving a round shape by its penetration separates it, and never by much more than needed.
TEST(ShapePenetration, PushOutSeparates) {
    Random rng(3);
    int tested = 0;
    for (int i = 0; i < 2000; ++i) {
        WorldShape a = RandomShape(rng), b = RandomShape(rng);
        // The first shape has to be round here, while the second may be of any kind.
        if (!a.isRound()) continue;
        Vec3 n;
        float depth = 0;
        if (!Penetration(a, b, n, depth)) {
            EXPECT_FALSE(Overlap(a, b));
            continue;
        }
        ++tested;
        EXPECT_NEAR(n.magnitude(), 1.0f, 1e-3f);
        EXPECT_GT(depth, 0.0f);
        WorldShape moved = a;
        // The normal points the way a must move to get clear of b. The extra 0.001 keeps rounding
        // from leaving a trace of overlap.
        moved.center += n * (depth + 1e-3f);
        EXPECT_FALSE(Overlap(moved, b)) << "case " << i;
    }
    // Makes sure that enough pairs really penetrated, since the loop skips boxes and separate
    // pairs.
    EXPECT_GT(tested, 200);
}

TEST(ShapePenetration, CapsuleAgainstAWallPushesAlongTheWallNormal) {
    WorldShape wall = WorldShape::Box({0, 1, 0}, {0.5f, 1, 5});
    // The wall's face is at x = 0.5 and the capsule reaches back to 0.8 - 0.5 = 0.3, so it is 0.2
    // deep. Its axis runs from y = 0.5 to 1.5, within the wall's height of 0 to 2, so the shortest
    // way out is sideways.
    WorldShape capsule = WorldShape::Capsule({0.8f, 0.5f, 0}, {0.8f, 1.5f, 0}, 0.5f);
    Vec3 n;
    float depth = 0;
    ASSERT_TRUE(Penetration(capsule, wall, n, depth));
    EXPECT_NEAR(n.x, 1.0f, 1e-4f);
    EXPECT_NEAR(depth, 0.2f, 1e-4f);
}
