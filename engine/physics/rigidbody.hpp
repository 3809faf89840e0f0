// A body the physics step moves by its velocities. Bodies are integrated only: they are not
// pushed out of solids (the character controller is the one thing that collides). A collider
// on the body's object or below it belongs to the body and can make trigger contacts.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

/// Axes a body may not move or turn along, as Rigidbody::constraints() flags.
namespace RigidbodyConstraints {
enum : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
public:
    /// World units per second.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(Vec3 v) { velocity_ = v; }
    /// Radians per second about the world axes (the direction is the axis, the length the rate).
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 w) { angularVelocity_ = w; }
    /// A kinematic body is moved by its transform alone; the step leaves it where it is.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    /// Off by default: the arena's bodies stay on the ground.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on) { useGravity_ = on; }
    /// RigidbodyConstraints flags.
    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t flags) { constraints_ = flags; }

    /// One step of dt seconds: velocity from gravity, then position and rotation.
    void Integrate(float dt, Vec3 gravity);

    void OnEnable() override;
    void OnDisable() override;

    THRONG_FIELDS(isKinematic_, useGravity_, constraints_)

private:
    bool isKinematic_ = false;
    bool useGravity_ = false;
    uint32_t constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
};

}  // namespace eng
