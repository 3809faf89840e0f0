#include "engine/scene/game_object.hpp"

#include "engine/scene/scene.hpp"

namespace eng {

bool GameObject::activeInHierarchy() const {
    if (template_) return false;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool on) { scene_->SetObjectActive(this, on); }

void GameObject::Attach(std::unique_ptr<Component> c, const ComponentClass* cls) {
    c->go_ = this;
    c->class_ = cls;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!transform_)
        transform_ = static_cast<Transform*>(raw);  // the first component is the Transform
    else
        scene_->WakeComponent(raw);
}

}  // namespace eng
