/*
 * Gathers a label's look into layout settings and lays its string out in the size of its
 * rectangle.
 */
#include "engine/ui/text.hpp"

#include "engine/ui/rect_transform.hpp"

namespace eng {

TextSettings Text::settings() const {
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrapping = wrapping;
    s.lineSpacing = lineSpacing;
    s.bestFit = bestFit;
    s.minSize = minSize;
    s.maxSize = maxSize;
    return s;
}

TextLayout Text::Layout(const FontMetrics& metrics) const {
    TextSettings s = settings();
    Vec2 box{};
    if (const RectTransform* r = rectTransform()) {
        box = r->size();
    } else {
        // The box is zero here, so wrapping and fitting to it are turned off, in the local copy
        // only.
        s.wrapping = false;
        s.bestFit = false;
    }
    return LayoutText(text, s, box, metrics);
}

}  // namespace eng
