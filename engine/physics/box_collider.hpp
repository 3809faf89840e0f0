// A box around the collider's centre, turned and scaled with its object.
#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class BoxCollider : public Collider {
public:
    /// Full edge lengths in local units.
    Vec3 size() const { return size_; }
    void SetSize(Vec3 s) { size_ = s; }
    WorldShape worldShape() const override;

    THRONG_FIELDS(isTrigger_, center_, filterGroup_, size_)

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace eng
