// A floating on-screen stick: its base appears where a touch begins, the knob follows the
// finger within a radius, and the two axes give the knob's offset as fractions of that radius.
//
// A touch starts the stick when it goes down inside the stick's area (its own rectangle, or the
// whole screen when its object has none) and not on another UI element. The stick reads the
// input when it is first asked in a frame (or in its Update), so steering components read this
// frame's position whatever order they update in.
#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

class Joystick : public Component {
public:
    /// The base, shown only while the stick is held. Optional.
    Ref<RectTransform> background;
    /// The knob; placed at the finger, clamped to the radius. Optional.
    Ref<RectTransform> handle;
    /// Knob travel from the centre in canvas units (pixels at scale factor 1).
    float radius = 100;
    /// Deflections (0..1) below this read as zero.
    float deadZone = 0;

    /// Knob offset right, -1..1; 0 while released.
    float Horizontal();
    /// Knob offset up, -1..1; 0 while released.
    float Vertical();
    /// (Horizontal, Vertical), length at most 1.
    Vec2 Direction();
    /// Held, with the base shown.
    bool visible();

    void OnDisable() override;
    void Update() override { Poll(); }

    THRONG_FIELDS(background, handle, radius, deadZone)

private:
    void Poll();
    void Release();
    /// The base is shown exactly while the stick is held.
    void ShowBase();
    bool InArea(Vec2 screenPoint);
    bool OverOtherUI(Vec2 screenPoint);
    float ScreenRadius() const;

    Vec2 origin_{};  // screen pixels where the touch began
    Vec2 input_{};
    bool held_ = false;
    uint64_t polledFrame_ = UINT64_MAX;
};

}  // namespace eng
