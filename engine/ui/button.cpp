/*
 * Puts taps and direct Click calls behind one interactability check.
 */
#include "engine/ui/button.hpp"

namespace eng {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng
