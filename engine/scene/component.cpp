/*
 * Forwards a component's requests to its game object and scene; go_ must be set first, which
 * GameObject::Attach does.
 */
#include "engine/scene/component.hpp"

#include "engine/scene/scene.hpp"

namespace eng {

Component::~Component() = default;

Scene& Component::scene() const { return go_->scene(); }
const std::string& Component::name() const { return go_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && go_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the scene is told, so isActiveAndEnabled already gives the new state there. Under
    // an inactive object only the flag changes.
    enabled_ = on;
    if (!go_->activeInHierarchy()) return;
    if (on)
        go_->scene().EnableComponent(this);
    else
        go_->scene().DisableComponent(this);
}

CoroutineId Component::StartCoroutine(Task t) { return go_->scene().StartCoroutine(this, std::move(t)); }
void Component::StopCoroutine(CoroutineId id) { go_->scene().StopCoroutine(this, id); }

}  // namespace eng
