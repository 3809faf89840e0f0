// A picture in a rectangle: a sprite tinted by a colour, optionally filled only in part
// (progress bars, radial timers).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"

namespace eng {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    /// Name the renderer resolves to a texture; empty draws a plain coloured rectangle.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts, one of the origin values of fillMethod.
    int fillOrigin = 0;
    /// Direction of a radial fill.
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    /// Kept within 0..1.
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }

    /// The visible part as a polygon in the rectangle's 0..1 coordinates (u right, v up),
    /// drawable as a triangle fan around its first vertex; empty when nothing shows.
    std::vector<Vec2> VisibleShape() const;

    THRONG_FIELDS(color, raycastTarget, sprite, type, fillMethod, fillOrigin, fillClockwise, fillAmount_)

private:
    float fillAmount_ = 1.0f;
};

}  // namespace eng
