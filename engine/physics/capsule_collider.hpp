// A capsule along one local axis: height is the whole length, caps included.
#pragma once

#include "engine/physics/collider.hpp"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    /// Length from cap tip to cap tip in local units; never less than the diameter.
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    /// The local axis it lies along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int axis) { direction_ = axis; }
    WorldShape worldShape() const override;

    THRONG_FIELDS(isTrigger_, center_, filterGroup_, radius_, height_, direction_)

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace eng
