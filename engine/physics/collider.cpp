/*
 * Joins the scene's registry on enable and leaves it on disable. The carrying body is cached
 * before joining, so attachedRigidbody doesn't search the ancestors on each call.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

Rigidbody* Collider::attachedRigidbody() const { return body_.get(); }

void Collider::RefreshBody() { body_ = gameObject()->GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() {
    RefreshBody();
    scene().registry<Collider>().Add(this);
}

void Collider::OnDisable() {
    scene().registry<Collider>().Remove(this);
    contactId_ = kNoContactId;
}

}  // namespace eng
