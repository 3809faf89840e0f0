/*
 * Finds the element's rectangle on its own object and multiplies the canvas groups' fade into its
 * colour's alpha.
 */
#include "engine/ui/graphic.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const { return color.a * CanvasGroup::GroupAlpha(*gameObject()); }

}  // namespace eng
