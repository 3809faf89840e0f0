/*
 * Builds the world box from absolute scales, so mirroring doesn't flip the extents: size 2 at
 * scale -3 gives half extent 3.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/scene/transform.hpp"

namespace eng {

WorldShape BoxCollider::worldShape() const {
    const Transform* t = transform();
    Vec3 s = t->lossyScale();
    Vec3 half = Vec3::Scale(size_, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 0.5f;
    return WorldShape::Box(t->TransformPoint(center_), half, t->rotation());
}

}  // namespace eng
