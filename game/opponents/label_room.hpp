// Where a screen label may be drawn: inside the screen and clear of the HUD's panels and of the
// labels already placed. The AI crowds' count labels go where their steering puts them; this only
// shifts what is drawn, so their own place stays as the steering computed it.
#pragma once

#include <optional>
#include <span>

#include "engine/core/math.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect.hpp"

namespace game {

/// The shift that moves label inside area (inset by margin) and off every obstacle, kept `gap`
/// apart: the nearest free place within eight times its height, or, with none free there, the place
/// least covered. A `kept` shift (last frame's) stays while it is free and no free place is much
/// nearer, so the label does not hop between two places about as good.
eng::Vec2 RoomFor(const eng::Rect& label, const eng::Rect& area, std::span<const eng::Rect> obstacles,
                  float margin, float gap, std::optional<eng::Vec2> kept = std::nullopt);

/// Where the letters of text (a Text on a RectTransform) fall in its own rectangle, in its units
/// from the bottom-left corner, and that rectangle's width. False when it shows nothing.
bool InkInBox(const eng::Transform& text, eng::Rect& ink, float& boxWidth);

/// The ink of InkInBox for the rectangle laid over pin.
eng::Rect InkOver(const eng::Rect& ink, float boxWidth, const eng::Rect& pin);

/// Where the letters of text fall when its rectangle is laid over pin: narrower than the rectangle,
/// so labels pack as close as their figures allow. False when it shows nothing.
bool InkOf(const eng::Transform& text, const eng::Rect& pin, eng::Rect& out);

}  // namespace game
