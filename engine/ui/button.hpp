// A control that runs its click handlers when tapped.
#pragma once

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace eng {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    /// Runs the click handlers if the button is interactable (what a tap does).
    void Click();
    void OnPointerClick() override { Click(); }

    THRONG_FIELDS(interactable, onClick)
};

}  // namespace eng
