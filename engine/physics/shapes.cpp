/*
 * Answers whether two world-space shapes meet and, for a round first shape, how to push it out.
 * Overlap and Penetration pick a test by kind: two round shapes reduce to the closest points of
 * their segments, a round shape against a box is solved in the box's own frame, and two boxes go
 * through a separating-axis test. Results leave through reference parameters and nothing is kept
 * between calls. Shapes that merely touch count as apart in every test, so a reported depth is
 * above zero.
 */
#include "engine/physics/shapes.hpp"

#include <cassert>

namespace eng {

namespace {

// Compared with lengths as it stands and with squared lengths as its square.
// ClosestPointsOfSegments compares it directly with squared lengths, so there a segment shorter
// than about 0.001 counts as a point.
constexpr float kTiny = 1e-6f;

float Get(const Vec3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

// A point inside the box comes back unchanged, so p minus the result is zero inside and the
// shortest offset from the box outside. The callers rely on both.
Vec3 ClampToBox(Vec3 p, Vec3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

// The point of segment p0-p1 (in the box's own frame) nearest to the box centred at the origin.
// The distance to a convex set is convex along a segment, so a golden-section search finds it.
Vec3 SegmentPointNearestBox(Vec3 p0, Vec3 p1, Vec3 h) {
    Vec3 d = p1 - p0;
    // A sphere arrives as a segment of length zero and skips the search.
    if (d.sqrMagnitude() < kTiny * kTiny) return p0;
    auto dist2 = [&](float t) {
        Vec3 p = p0 + d * t;
        return (p - ClampToBox(p, h)).sqrMagnitude();
    };
    constexpr float kInvPhi = 0.618033988f;
    float lo = 0, hi = 1;
    float m1 = hi - (hi - lo) * kInvPhi, m2 = lo + (hi - lo) * kInvPhi;
    float f1 = dist2(m1), f2 = dist2(m2);
    // Each pass keeps 0.618 of the bracket and reuses one of the two probes, so it costs one new
    // distance. After 32 passes about 2e-7 of the segment is left, near the limit of float.
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - (hi - lo) * kInvPhi;
            f1 = dist2(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + (hi - lo) * kInvPhi;
            f2 = dist2(m2);
        }
    }
    // The ends are candidates too: the search brackets an interior minimum only.
    float t = (lo + hi) * 0.5f, best = dist2(t);
    if (float e = dist2(0.0f); e < best) t = 0.0f, best = e;
    if (float e = dist2(1.0f); e < best) t = 1.0f;
    return p0 + d * t;
}

// The normal points from b towards a. With radii 0.5 and 0.5 and closest points 0.8 apart, the
// depth is 0.2.
bool RoundRoundPenetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    Vec3 cp, cq;
    ClosestPointsOfSegments(a.center - a.halfSegment, a.center + a.halfSegment, b.center - b.halfSegment,
                            b.center + b.halfSegment, cp, cq);
    Vec3 d = cp - cq;
    float rr = a.radius + b.radius, dist2 = d.sqrMagnitude();
    if (dist2 >= rr * rr) return false;
    float dist = std::sqrt(dist2);
    // Segments that cross give no direction to divide out. The offset between the centres stands
    // in, and straight up when the centres coincide too, so the normal keeps unit length.
    if (dist > kTiny) {
        normal = d / dist;
    } else {
        Vec3 c = a.center - b.center;
        normal = c.sqrMagnitude() > kTiny * kTiny ? c.normalized() : Vec3::up();
    }
    depth = rr - dist;
    return true;
}

bool RoundBoxPenetration(const WorldShape& a, const WorldShape& box, Vec3& normal, float& depth) {
    // In the box's frame its faces line up with the axes, so clamping finds the nearest point. The
    // normal is turned back to world space at the end.
    Quat inv = Quat::Inverse(box.rotation);
    Vec3 p0 = inv * (a.center - a.halfSegment - box.center);
    Vec3 p1 = inv * (a.center + a.halfSegment - box.center);
    Vec3 h = box.halfExtents;
    Vec3 s = SegmentPointNearestBox(p0, p1, h);
    Vec3 off = s - ClampToBox(s, h);
    float dist2 = off.sqrMagnitude();
    if (dist2 >= a.radius * a.radius) return false;
    if (dist2 > kTiny * kTiny) {
        float dist = std::sqrt(dist2);
        normal = box.rotation * (off / dist);
        depth = a.radius - dist;
        return true;
    }
    // The segment reaches inside: push the whole capsule out through the nearest face.
    float best = Mathf::Infinity;
    Vec3 bestLocal{};
    for (int k = 0; k < 3; ++k) {
        float lo = std::min(Get(p0, k), Get(p1, k)), hi = std::max(Get(p0, k), Get(p1, k));
        float hk = Get(h, k);
        // Distances to travel along +axis and -axis until the whole capsule clears that face. For
        // a sphere at 0.8 with radius 0.5 and a half size of 1, up is 1 + 0.5 - 0.8 = 0.7 and down
        // is 0.8 + 0.5 + 1 = 2.3, so it leaves by the near side.
        float up = hk + a.radius - lo, down = hi + a.radius + hk;
        Vec3 axis{k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f};
        if (up < best) best = up, bestLocal = axis;
        if (down < best) best = down, bestLocal = -axis;
    }
    normal = box.rotation * bestLocal;
    depth = best;
    return true;
}

// Separating-axis test of two oriented boxes (the 15 axes of Gottschalk's OBB tree paper).
bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
    Vec3 ax[3] = {a.rotation * Vec3::right(), a.rotation * Vec3::up(), a.rotation * Vec3::forward()};
    Vec3 bx[3] = {b.rotation * Vec3::right(), b.rotation * Vec3::up(), b.rotation * Vec3::forward()};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // r holds b's axes expressed in a's frame; with t below, every later projection needs
            // just these numbers.
            r[i][j] = Vec3::Dot(ax[i], bx[j]);
            absR[i][j] = std::fabs(r[i][j]) + kTiny;  // parallel edges give a null cross axis
        }
    Vec3 tw = b.center - a.center;
    float t[3] = {Vec3::Dot(tw, ax[0]), Vec3::Dot(tw, ax[1]), Vec3::Dot(tw, ax[2])};
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) >= ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])
            return false;
    // The same test along b's face normals, with the centre offset t turned into b's frame.
    for (int j = 0; j < 3; ++j) {
        float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(proj) >= eb[j] + ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j])
            return false;
    }
    // The last nine axes are cross products of one edge from each box. They are not normalised,
    // which is fine because both sides of the comparison scale alike. For parallel edges the left
    // side is 0, and without kTiny in absR the test would read 0 >= 0 and report a gap that isn't
    // there.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

WorldShape WorldShape::Capsule(Vec3 a, Vec3 b, float r) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = (a + b) * 0.5f;
    s.halfSegment = (b - a) * 0.5f;
    s.radius = r;
    return s;
}

WorldShape WorldShape::Box(Vec3 c, Vec3 halfExtents, Quat rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = c;
    s.halfExtents = halfExtents;
    s.rotation = rotation;
    return s;
}

Aabb WorldShape::OrientedBounds() const {
    Vec3 e;
    if (kind == ShapeKind::Box) {
        // Each rotated half axis adds its absolute reach along x, y and z. A box with half sizes
        // of 1 turned 45 degrees about y reaches about 1.414 along x and z.
        Vec3 x = rotation * Vec3(halfExtents.x, 0, 0), y = rotation * Vec3(0, halfExtents.y, 0),
             z = rotation * Vec3(0, 0, halfExtents.z);
        e = {std::fabs(x.x) + std::fabs(y.x) + std::fabs(z.x),
             std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y),
             std::fabs(x.z) + std::fabs(y.z) + std::fabs(z.z)};
    } else {
        e = {std::fabs(halfSegment.x) + radius, std::fabs(halfSegment.y) + radius,
             std::fabs(halfSegment.z) + radius};
    }
    return {center - e, center + e};
}

void ClosestPointsOfSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& cp, Vec3& cq) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = Vec3::Dot(d1, d1), e = Vec3::Dot(d2, d2), f = Vec3::Dot(d2, r);
    float s = 0, t = 0;
    // Both segments are points. This must be caught first, since the divisions below need a or e
    // above zero.
    if (a <= kTiny && e <= kTiny) {
        cp = p0;
        cq = q0;
        return;
    }
    if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        float c = Vec3::Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            float b = Vec3::Dot(d1, d2), denom = a * e - b * b;
            // For parallel segments denom is near zero and many pairs are equally close, so s
            // starts at 0 and t follows from it.
            s = denom > kTiny ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t falls off the second segment it is pinned to that end, and s is solved again
            // for the pinned point; keeping the old s would give a pair that isn't the closest.
            if (t < 0) {
                t = 0;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1) {
                t = 1;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    cp = p0 + d1 * s;
    cq = q0 + d2 * t;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere) {
        float rr = a.radius + b.radius;
        return (a.center - b.center).sqrMagnitude() < rr * rr;
    }
    Vec3 n;
    float d;
    if (a.isRound()) return b.isRound() ? RoundRoundPenetration(a, b, n, d) : RoundBoxPenetration(a, b, n, d);
    // Swapping the arguments would flip the normal, which doesn't matter here because n and d are
    // dropped.
    if (b.isRound()) return RoundBoxPenetration(b, a, n, d);
    return BoxBoxOverlap(a, b);
}

bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    // The round shape must come first: the box test yields no direction or depth, so two boxes can
    // be checked with Overlap alone.
    assert(a.isRound());
    return b.isRound() ? RoundRoundPenetration(a, b, normal, depth)
                       : RoundBoxPenetration(a, b, normal, depth);
}

}  // namespace eng
