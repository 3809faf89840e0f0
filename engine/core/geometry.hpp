// Rays and planes, for view tests (frustum sides, screen-edge pointers).
#pragma once

#include "engine/core/math.hpp"

namespace eng {

/// A half-line from origin along a unit direction.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
    Ray() = default;
    /// direction is normalised.
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The points p with Dot(normal, p) + distance == 0; the normal's side is the positive side.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Plane() = default;
    /// normal is normalised.
    Plane(Vec3 n, float d) : normal(n.normalized()), distance(d) {}
    /// The plane through point with the given normal.
    Plane(Vec3 n, Vec3 point) : normal(n.normalized()), distance(-Vec3::Dot(normal, point)) {}

    /// Signed distance, positive on the normal's side.
    float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
    bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    /// Distance along the ray to the plane in enter. False when the ray runs parallel
    /// (enter 0) or meets the plane at or behind its origin (enter <= 0).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vec3::Dot(ray.direction, normal);
        if (std::fabs(along) < Mathf::Epsilon) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.0f;
    }
};

}  // namespace eng
