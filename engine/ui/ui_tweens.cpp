#include "engine/ui/ui_tweens.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

// The tween system drops a tween before applying it once its target is gone, so the
// captured pointers are never used after their component dies.

Tween& TweenFade(Tweens& tweens, CanvasGroup* group, float to, float duration) {
    return tweens.To(group, {group->alpha()}, {to}, duration,
                     [group](const TweenValue& v) { group->SetAlpha(v[0]); });
}

Tween& TweenSize(Tweens& tweens, RectTransform* rect, Vec2 to, float duration) {
    Vec2 from = rect->sizeDelta();
    return tweens.To(rect, {from.x, from.y}, {to.x, to.y}, duration, [rect](const TweenValue& v) {
        rect->SetSizeDelta({v[0], v[1]});
    });
}

Tween& TweenAnchorPos(Tweens& tweens, RectTransform* rect, Vec2 to, float duration) {
    Vec2 from = rect->anchoredPosition();
    return tweens.To(rect, {from.x, from.y}, {to.x, to.y}, duration, [rect](const TweenValue& v) {
        rect->SetAnchoredPosition({v[0], v[1]});
    });
}

Tween& TweenColor(Tweens& tweens, Graphic* graphic, Color to, float duration) {
    Color c = graphic->color;
    return tweens.To(graphic, {c.r, c.g, c.b, c.a}, {to.r, to.g, to.b, to.a}, duration,
                     [graphic](const TweenValue& v) {
                         graphic->color = {v[0], v[1], v[2], v[3]};
                     });
}

}  // namespace eng
