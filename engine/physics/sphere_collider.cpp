#include "engine/physics/sphere_collider.hpp"

#include <algorithm>

#include "engine/scene/transform.hpp"

namespace eng {

namespace {
// A uniform radius follows the largest axis of a non-uniform scale.
float MaxAbs(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
}  // namespace

WorldShape SphereCollider::worldShape() const {
    const Transform* t = transform();
    return WorldShape::Sphere(t->TransformPoint(center_), radius_ * MaxAbs(t->lossyScale()));
}

}  // namespace eng
