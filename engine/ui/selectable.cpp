/*
 * Answers whether a control may respond, asking the canvas groups only once its own flag and
 * active state pass.
 */
#include "engine/ui/selectable.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(*gameObject());
}

}  // namespace eng
