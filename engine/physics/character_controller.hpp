// A standing capsule moved by Move: it slides along solid colliders and stops on the ground
// plane y = 0 or on box tops. It is a collider itself, carried by its own motion, so the
// contact pass reports its trigger contacts; disabling it ends both.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"

namespace eng {

/// Which sides of the capsule a Move touched, as CharacterController::Move flags.
namespace CollisionFlags {
enum : uint32_t {
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};
}  // namespace CollisionFlags

class CharacterController : public Collider {
public:
    /// Radius in local units; scaled by the larger of the x and z scales.
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    /// Tip-to-tip height in local units; scaled by the y scale.
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    /// Gap within which a surface still counts as touched (for isGrounded and the flags).
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float w) { skinWidth_ = w; }

    /// Moves by motion (world units), sliding along solids; returns CollisionFlags. Does
    /// nothing while the controller is out of play.
    uint32_t Move(Vec3 motion);
    /// The capsule stood on the ground plane or a surface below after the last Move.
    bool isGrounded() const { return grounded_; }
    /// Flags of the last Move.
    uint32_t collisionFlags() const { return flags_; }

    bool hasBody() const override { return true; }
    WorldShape worldShape() const override;

    THRONG_FIELDS(center_, filterGroup_, radius_, height_, skinWidth_)

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = 0.08f;
    bool grounded_ = false;
    uint32_t flags_ = CollisionFlags::None;
    std::vector<WorldShape> solids_;  // scratch of Move, kept to spare allocations
};

}  // namespace eng
