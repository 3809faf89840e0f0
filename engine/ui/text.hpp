// A text label: the string, its look and how it sits in its rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace eng {

class Text final : public Graphic {
public:
    /// Labels let touches through unless asked, so HUD text never blocks the joystick.
    Text() { raycastTarget = false; }

    /// UTF-8.
    std::string text;
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines at the rectangle's width.
    bool wrapping = true;
    float lineSpacing = 1.0f;
    /// Shrinks or grows the font (whole sizes in [minSize, maxSize]) to fill the rectangle.
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    /// A rim around every letter, outlineWidth em wide (0: none), so text reads over any ground.
    Color outlineColor{0.05f, 0.05f, 0.1f, 0.8f};
    float outlineWidth = 0.1f;

    /// The settings above, for LayoutText.
    TextSettings settings() const;
    /// Lines laid out in this object's rectangle (unbounded when it has none).
    TextLayout Layout(const FontMetrics& metrics = FontMetrics::current()) const;

    THRONG_FIELDS(color, raycastTarget, text, fontSize, alignment, wrapping, lineSpacing, bestFit, minSize,
                  maxSize, outlineColor, outlineWidth)
};

}  // namespace eng
