// A UI rectangle laid out inside its parent's rectangle, on the object's Transform.
//
// The Transform stays the truth for where the element is: its local position is the pivot's
// place in the parent's rectangle space, so moving the Transform (or setting its world position
// in screen pixels on an overlay canvas) moves the element. The rectangle keeps the anchored
// position (pivot relative to the anchor point) in step with it: when the Transform has not
// moved since the last sync and the parent's rectangle changed (screen resize, parent resized),
// the element follows its anchors; when the Transform was moved, the move is taken over.
#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect.hpp"

namespace eng {

class Canvas;

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    /// Anchor corners as fractions (0..1) of the parent's rectangle.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    /// The point (0..1 of this rectangle) that sits at the anchored position and that scale and
    /// rotation turn about.
    Vec2 pivot() const;
    /// Size minus the span of the anchors, in this element's parent units.
    Vec2 sizeDelta() const { return sizeDelta_; }
    /// Pivot position relative to the anchor reference point.
    Vec2 anchoredPosition();
    /// Lower-left corner relative to the lower-left anchor.
    Vec2 offsetMin();
    /// Upper-right corner relative to the upper-right anchor.
    Vec2 offsetMax();

    /// Both anchors at once (point anchors when equal).
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetSizeDelta(Vec2 s);
    void SetAnchoredPosition(Vec2 p);
    void SetOffsetMin(Vec2 o);
    void SetOffsetMax(Vec2 o);
    /// Makes the rectangle size long along axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// Width and height in local units (before this object's own scale).
    Vec2 size() const;
    /// The rectangle in local space, relative to the pivot.
    Rect rect() const;
    /// World corners (bottom-left, top-left, top-right, bottom-right), including every scale and
    /// rotation on the way up. Screen pixels on an overlay canvas.
    void GetWorldCorners(Vec3 out[4]);
    /// Bounds of the world corners.
    Rect WorldRect();
    /// Whether a world point (screen pixels on an overlay canvas) lies inside the rotated and
    /// scaled rectangle.
    bool ContainsPoint(Vec2 world);

    /// The rectangle of the parent object, or null when the parent has none.
    RectTransform* parentRect() const;
    /// The nearest canvas on this object or above it, or null.
    Canvas* canvas() const;
    /// Brings the local position of this element and every rectangle above it up to date.
    void SyncHierarchy();

    THRONG_FIELDS(anchorMin_, anchorMax_, pivot_, sizeDelta_, anchored_, syncedLocal_, synced_)

private:
    friend class Canvas;  // its layout pass syncs top-down
    /// Where the pivot sits in the parent's local space for a zero anchored position; false
    /// when no parent rectangle drives this element.
    bool AnchorReference(Vec2& out) const;
    /// Reconciles the Transform's local position with the anchored position.
    void Sync();
    /// Syncs t's canvases and rectangles root first, without a list: HUD code asks every frame.
    static void SyncFromRoot(Transform* t);
    /// Writes the local position for the current anchored position.
    void Place();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchored_{};
    Vec2 syncedLocal_{};  // the Transform's local x, y as of the last sync
    bool synced_ = false;
};

}  // namespace eng
