#include "engine/scene/component.hpp"

#include "engine/scene/scene.hpp"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return go_->transform(); }
Scene& Component::scene() const { return go_->scene(); }
const std::string& Component::name() const { return go_->name; }

bool Component::isActiveAndEnabled() const { return enabled_ && go_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!go_->activeInHierarchy()) return;
    if (on)
        go_->scene().EnableComponent(this);
    else
        go_->scene().DisableComponent(this);
}

void Component::Update() { Skip(Callback::Update); }
void Component::LateUpdate() { Skip(Callback::LateUpdate); }
void Component::FixedUpdate() { Skip(Callback::FixedUpdate); }
void Component::AfterPhysicsStep() { Skip(Callback::AfterPhysicsStep); }
void Component::OnTriggerEnter(Collider*) { Skip(Callback::TriggerEnter); }
void Component::OnTriggerExit(Collider*) { Skip(Callback::TriggerExit); }

void Component::Skip(Callback c) {
    class_->skipped |= static_cast<uint8_t>(1u << static_cast<int>(c));
    if (static_cast<int>(c) < kListedCallbacks && go_) go_->scene().Unlist(this, static_cast<int>(c));
}

CoroutineId Component::StartCoroutine(Task t) { return go_->scene().StartCoroutine(this, std::move(t)); }
void Component::StopCoroutine(CoroutineId id) { go_->scene().StopCoroutine(this, id); }
void Component::StopAllCoroutines() { go_->scene().KillCoroutines(this); }

}  // namespace eng
