// Routes the pointer to the UI: finds what a touch lands on, presses and selects controls,
// and clicks a control when the touch is released over the one it went down on.
//
// Hit order: overlay canvases from the highest sorting order down; inside a canvas the element
// drawn last (later siblings, children over their parent) first. A graphic counts when it is
// enabled, a raycast target, on an active object, not under a canvas group that blocks no
// raycasts or is fully transparent, and the point lies in its (scaled, rotated) rectangle. The
// control that handles a hit is the nearest Selectable on the hit object or above it.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class Selectable;

class EventSystem : public Component {
public:
    /// The enabled event system (the first one enabled), or null.
    static EventSystem* current();

    /// The selected object, or null once it is destroyed or nothing is selected.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Selects obj (null clears), telling the old and new Selectables.
    void SetSelectedGameObject(GameObject* obj);

    /// The top-most raycast target under a screen point (pixels, origin bottom-left), or null.
    static GameObject* Raycast(Scene& scene, Vec2 screenPoint);
    /// Whether the pointer is over a raycast target of the current event system's scene.
    static bool IsPointerOverUI();

    void OnEnable() override;
    void OnDisable() override;
    /// The pointer pass: press on the pointer going down, click on it coming up.
    void Update() override;

    THRONG_FIELDS()

private:
    Ref<GameObject> selected_;
    Ref<Selectable> pressed_;
    static inline Ref<EventSystem> current_;
};

}  // namespace eng
