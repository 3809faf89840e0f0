/*
 * Turns pointer input into presses, selection and clicks on controls. On press and on release,
 * Update casts the pointer position to the front-most graphic and climbs from there to a
 * Selectable. The pressed control is remembered until the release, which clicks it only if the
 * climb ends at the same control again. Selection is stored apart from the press and outlives it.
 * One shared current_ passes between instances as they are enabled and disabled.
 */
#include "engine/ui/event_system.hpp"

#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

namespace {
// The control that takes a hit: the nearest enabled Selectable on the object or above it.
Selectable* HandlerOf(GameObject* hit) {
    // A disabled Selectable is passed over and the climb goes on, but an enabled one that is not
    // interactable still ends it, so a greyed-out button shields any control above it.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (Selectable* s : t->gameObject()->GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}
}  // namespace

EventSystem* EventSystem::current() { return current_.get(); }

void EventSystem::OnEnable() {
    if (!current_) current_ = this;
}

void EventSystem::OnDisable() {
    // A press in progress is forgotten, so a release after re-enabling clicks nothing; the
    // selection is kept.
    pressed_ = nullptr;
    if (current_.get() != this) return;
    current_ = nullptr;
    for (EventSystem* other : scene().FindObjectsOfType<EventSystem>())
        if (other != this && other->isActiveAndEnabled()) {
            current_ = other;
            break;
        }
}

void EventSystem::SetSelectedGameObject(GameObject* obj) {
    GameObject* old = selected_.get();
    if (old == obj) return;
    // Stored before the callbacks run, so a callback that asks for the selection already sees the
    // new object.
    selected_ = obj;
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->OnDeselect();
    if (obj)
        if (auto* s = obj->GetComponent<Selectable>()) s->OnSelect();
}

GameObject* EventSystem::Raycast(Scene& scene, Vec2 screenPoint) {
    auto canvases = Canvas::OverlayCanvasesInDrawOrder(scene);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            RectTransform* rt = (*g)->rectTransform();
            GameObject* obj = (*g)->gameObject();
            // The rectangle test comes last because it syncs the layout of the whole parent chain.
            if (rt && CanvasGroup::GroupsAllowRaycasts(*obj) && rt->ContainsPoint(screenPoint)) return obj;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    EventSystem* es = current();
    return es && Raycast(es->scene(), Input::pointerPosition()) != nullptr;
}

void EventSystem::Update() {
    if (Input::pointerPressed()) {
        Selectable* s = HandlerOf(Raycast(scene(), Input::pointerPosition()));
        // Pressing anything but an interactable control (empty screen included) clears the selection.
        pressed_ = s && s->IsInteractable() ? s : nullptr;
        SetSelectedGameObject(pressed_ ? s->gameObject() : nullptr);
    }
    // Not an else branch: a tap that goes down and up within one frame runs both blocks and still
    // clicks.
    if (Input::pointerReleased()) {
        Selectable* down = pressed_.get();
        pressed_ = nullptr;
        if (down && HandlerOf(Raycast(scene(), Input::pointerPosition())) == down && down->IsInteractable())
            down->OnPointerClick();
    }
}

}  // namespace eng
