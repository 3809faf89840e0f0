/*
 * Keeps the cached active flag current down the tree and wires new components to their object
 * before the scene wakes them.
 */
#include "engine/scene/game_object.hpp"

#include "engine/scene/scene.hpp"

namespace eng {

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool now = !template_ && activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Descendants depend on the ancestors only through this flag, so an unchanged value ends the
    // walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* c : transform_->children()) c->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool on) { scene_->SetObjectActive(this, on); }

void GameObject::Attach(std::unique_ptr<Component> c, const ComponentClass* cls) {
    c->go_ = this;
    c->class_ = cls;
    handled_ |= cls->handled;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!transform_) transform_ = static_cast<Transform*>(raw);  // the first component is the Transform
    raw->transform_ = transform_;
    // Comes last, so that code run on waking finds the component listed and its go_, class_ and
    // transform_ set.
    if (raw != transform_) scene_->WakeComponent(raw);
}

}  // namespace eng
