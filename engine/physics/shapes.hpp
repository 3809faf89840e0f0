// World-space collision shapes and their exact tests, with no scene attached, so the contact
// pass and the benchmark can use them on plain arrays. A sphere is a capsule whose segment has
// length zero; boxes are oriented.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace eng {

/// Axis-aligned bounds in world space.
struct Aabb {
    Vec3 min{};
    Vec3 max{};
    /// True when the boxes share interior or boundary points.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Vec3 size() const { return max - min; }
};

enum class ShapeKind : uint8_t { Sphere, Capsule, Box };

/// One collider's shape in world space. Don't keep it: it is rebuilt from the transform.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    /// Centre of every kind.
    Vec3 center{};
    /// Sphere and capsule radius.
    float radius = 0;
    /// Capsule: the end spheres sit at center - halfSegment and center + halfSegment.
    Vec3 halfSegment{};
    /// Box half sizes along its own axes.
    Vec3 halfExtents{};
    /// Box orientation.
    Quat rotation{};

    static WorldShape Sphere(Vec3 c, float r) {
        WorldShape s;
        s.center = c;
        s.radius = r;
        return s;
    }
    /// A capsule through the end-sphere centres a and b.
    static WorldShape Capsule(Vec3 a, Vec3 b, float r);
    static WorldShape Box(Vec3 c, Vec3 halfExtents, Quat rotation = Quat::identity());

    /// Spheres and capsules are a segment swept by a radius.
    bool isRound() const { return kind != ShapeKind::Box; }
    Aabb bounds() const {
        Vec3 r{radius, radius, radius};
        if (kind == ShapeKind::Sphere) return {center - r, center + r};
        return OrientedBounds();
    }

private:
    Aabb OrientedBounds() const;
};

/// True when the shapes' interiors meet (shapes that only touch do not overlap).
bool Overlap(const WorldShape& a, const WorldShape& b);

/// For a round shape a that overlaps b: the unit direction to move a along and the distance
/// that separates them. False (normal and depth untouched) when they don't overlap.
bool Penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);

/// The closest points of segments p0-p1 and q0-q1, written to cp and cq.
void ClosestPointsOfSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& cp, Vec3& cq);

}  // namespace eng
