// Base of the drawn UI elements (images, text): a colour and whether touches stop on it.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class RectTransform;

class Graphic : public Component {
public:
    /// Tint, multiplied with the canvas groups' alpha when drawn.
    Color color = Color::white();
    /// Touches hit this element (and stop there) when set.
    bool raycastTarget = true;

    /// The element's rectangle on the same object, or null.
    RectTransform* rectTransform() const;
    /// The colour's alpha times every canvas group above.
    float EffectiveAlpha() const;
};

}  // namespace eng
