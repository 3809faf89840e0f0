// Base of the colliders: a shape on its object, solid or a trigger, placed by the object's
// world pose. Colliders in play (enabled, object active) join the scene's Collider registry,
// which the physics world walks every step.
#pragma once

#include <cstdint>

#include "engine/physics/shapes.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Rigidbody;

class Collider : public Component {
public:
    /// A trigger reports contacts and is never collided with.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on) { isTrigger_ = on; }
    /// Offset of the shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 c) { center_ = c; }
    /// 0 = none. Two colliders with the same nonzero group never make a contact (the units of
    /// one crowd, which overlap each other all the time).
    int filterGroup() const { return filterGroup_; }
    void SetFilterGroup(int g) { filterGroup_ = g; }

    /// The rigid body on this object or the nearest ancestor, or null. Looked up when the
    /// collider goes into play and when a body above it does; re-parenting alone keeps it.
    Rigidbody* attachedRigidbody() const;
    /// Carried by a rigid body or a character controller: needed on one side of a contact.
    virtual bool hasBody() const { return attachedRigidbody() != nullptr; }
    /// The shape in world space, from the object's world position, rotation and lossy scale.
    virtual WorldShape worldShape() const = 0;
    /// World-space bounds of worldShape().
    Aabb bounds() const { return worldShape().bounds(); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    bool isTrigger_ = false;
    Vec3 center_{};
    int filterGroup_ = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    static constexpr uint32_t kNoContactId = ~0u;

    /// Looks the carrying body up again (the object or an ancestor gained one).
    void RefreshBody();

    Ref<Rigidbody> body_;
    /// The world's id for this stay in play; cleared when the collider leaves play, so that a
    /// return is a new collider to the contact pass.
    uint32_t contactId_ = kNoContactId;
};

}  // namespace eng
