#include "engine/ui/canvas_group.hpp"

#include "engine/scene/game_object.hpp"

namespace eng {

namespace {
// Calls f on every enabled group from obj up to the root; stops when f returns false.
template <class F>
void ForEachGroupUp(const GameObject& obj, F&& f) {
    for (const Transform* t = obj.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !f(*g)) return;
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& obj) {
    float a = 1.0f;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& obj) {
    bool ok = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject& obj) {
    bool ok = true;
    // A faded-out panel must not swallow the touches meant for what lies under it.
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts && g.alpha() > 0.0f; });
    return ok;
}

}  // namespace eng
