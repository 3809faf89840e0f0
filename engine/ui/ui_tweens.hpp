// Tweens of UI properties, on top of the scene's generic tweens. Each tween's target is the
// component it animates, so Tweens::Kill(component) stops it.
#pragma once

#include "engine/flow/tween.hpp"

namespace eng {

class CanvasGroup;
class Graphic;
class RectTransform;

/// Canvas-group alpha from its current value to `to`.
Tween& TweenFade(Tweens& tweens, CanvasGroup* group, float to, float duration);
/// Rectangle size delta from its current value to `to`.
Tween& TweenSize(Tweens& tweens, RectTransform* rect, Vec2 to, float duration);
/// Anchored position from its current value to `to`.
Tween& TweenAnchorPos(Tweens& tweens, RectTransform* rect, Vec2 to, float duration);
/// Graphic colour (alpha included) from its current value to `to`.
Tween& TweenColor(Tweens& tweens, Graphic* graphic, Color to, float duration);

}  // namespace eng
