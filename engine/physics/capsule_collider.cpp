#include "engine/physics/capsule_collider.hpp"

#include "engine/scene/transform.hpp"

namespace eng {

WorldShape CapsuleCollider::worldShape() const {
    const Transform* t = transform();
    Vec3 s = t->lossyScale();
    float sx = std::fabs(s.x), sy = std::fabs(s.y), sz = std::fabs(s.z);
    // The radius follows the two axes across the capsule, the length the one along it.
    float along = direction_ == 0 ? sx : (direction_ == 1 ? sy : sz);
    float across =
        direction_ == 0 ? std::max(sy, sz) : (direction_ == 1 ? std::max(sx, sz) : std::max(sx, sy));
    float r = radius_ * across;
    float half = std::max(0.0f, height_ * along * 0.5f - r);
    Vec3 axis = direction_ == 0 ? Vec3::right() : (direction_ == 1 ? Vec3::up() : Vec3::forward());
    Vec3 c = t->TransformPoint(center_), d = t->rotation() * axis * half;
    return WorldShape::Capsule(c - d, c + d, r);
}

}  // namespace eng
