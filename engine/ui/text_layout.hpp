// Breaks a UTF-8 string into lines that fit a box and places each line for an alignment.
//
// Lines break at '\n', and with wrapping also before the word that would overflow the box;
// a word wider than the box breaks between characters. Spaces at a wrap point are dropped.
// Lines that run past the bottom of the box are kept (the text overflows vertically).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/font_metrics.hpp"

namespace eng {

/// Nine ways of placing text in its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines that would overflow the box's width.
    bool wrapping = true;
    /// Multiplies the font's line height.
    float lineSpacing = 1.0f;
    /// Picks the largest whole font size in [minSize, maxSize] that fits the box.
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
};

struct TextLine {
    /// The line's characters, without the break that ended it.
    std::string text;
    float width = 0;
    /// Left edge and top edge of the line, from the box's bottom-left corner (y up).
    float x = 0, top = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    /// The size used (differs from the settings' with best fit).
    float fontSize = 0;
    float lineHeight = 0;
    /// Widest line, and lines times line height.
    Vec2 size{};
};

/// Lays text out in a box of the given size.
TextLayout LayoutText(std::string_view text, const TextSettings& settings, Vec2 box,
                      const FontMetrics& metrics = FontMetrics::current());

/// Width of a single line of text (no breaks).
float MeasureText(std::string_view text, float fontSize, const FontMetrics& metrics = FontMetrics::current());

}  // namespace eng
