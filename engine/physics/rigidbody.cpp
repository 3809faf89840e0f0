#include "engine/physics/rigidbody.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    if (isKinematic_) return;
    if (!useGravity_ && velocity_ == Vec3::zero() && angularVelocity_ == Vec3::zero()) return;
    using namespace RigidbodyConstraints;
    if (useGravity_) velocity_ += gravity * dt;
    // Frozen axes are cleared in the stored velocity after gravity is added, so gravity can't
    // build up along them over the steps.
    if (constraints_ & FreezePositionX) velocity_.x = 0;
    if (constraints_ & FreezePositionY) velocity_.y = 0;
    if (constraints_ & FreezePositionZ) velocity_.z = 0;
    if (constraints_ & FreezeRotationX) angularVelocity_.x = 0;
    if (constraints_ & FreezeRotationY) angularVelocity_.y = 0;
    if (constraints_ & FreezeRotationZ) angularVelocity_.z = 0;
    Transform* t = transform();
    if (velocity_.sqrMagnitude() > 0) t->SetPosition(t->position() + velocity_ * dt);
    float rate = angularVelocity_.magnitude();
    // A zero rate leaves no axis to turn about. At 0.5 radians per second a 0.02 second step turns
    // 0.01 radians, about 0.57 degrees; multiplying from the left turns about world axes.
    if (rate > 0)
        t->SetRotation(Quat::AngleAxis(rate * dt * Mathf::Rad2Deg, angularVelocity_) * t->rotation());
}

// Only bodies the step moves are in the registry: thousands of kinematic units would otherwise
// be visited every step for nothing.
void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    if (!isActiveAndEnabled()) return;
    if (on)
        scene().registry<Rigidbody>().Remove(this);
    else
        scene().registry<Rigidbody>().Add(this);
}

void Rigidbody::OnEnable() {
    if (!isKinematic_) scene().registry<Rigidbody>().Add(this);
    // Colliders that went into play before this body existed learn that they are carried now.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) c->RefreshBody();
}

void Rigidbody::OnDisable() { scene().registry<Rigidbody>().Remove(this); }

}  // namespace eng
