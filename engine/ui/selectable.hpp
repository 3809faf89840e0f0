// Base of the controls the event system presses and selects (buttons, text fields).
#pragma once

#include "engine/scene/component.hpp"

namespace eng {

class Selectable : public Component {
public:
    bool interactable = true;

    /// Own flag set, active and enabled, and no canvas group above turns interaction off.
    bool IsInteractable() const;

    /// The pointer was pressed and released over this control.
    virtual void OnPointerClick() {}
    /// This control became the event system's selected object.
    virtual void OnSelect() {}
    /// Another object (or none) became selected.
    virtual void OnDeselect() {}
};

}  // namespace eng
