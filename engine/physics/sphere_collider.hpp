// A sphere around the collider's centre; its radius follows the largest axis of the lossy scale.
#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class SphereCollider : public Collider {
public:
    /// Radius in local units.
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    WorldShape worldShape() const override;

    THRONG_FIELDS(isTrigger_, center_, filterGroup_, radius_)

private:
    float radius_ = 0.5f;
};

}  // namespace eng
