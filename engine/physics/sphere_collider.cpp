#include "engine/physics/sphere_collider.hpp"

#include "engine/scene/transform.hpp"

namespace eng {

WorldShape SphereCollider::worldShape() const {
    const Transform* t = transform();
    return WorldShape::Sphere(t->TransformPoint(center_), radius_ * MaxAbs(t->lossyScale()));
}

}  // namespace eng
