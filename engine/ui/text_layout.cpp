/*
 * Decodes text into glyphs, breaks them into lines one paragraph at a time, then positions the
 * lines in the box. LayoutText does this once at the set font size, or with best fit repeats the
 * whole pass at falling sizes, since a new size can move the breaks. Positions come last because
 * they need the finished line widths and the line count.
 */
#include "engine/ui/text_layout.hpp"

#include <cmath>

#include "engine/ui/utf8.hpp"

namespace eng {

namespace {
struct Glyph {
    size_t begin, end;  // byte range in the source
    float advance;
    bool space;
};

struct Breaker {
    std::string_view text;
    float maxWidth;  // infinite without wrapping
    std::vector<TextLine>& out;

    // Adds glyphs [from, to) as one line. An empty range still adds a line, with no text and zero
    // width, which is how blank lines keep their height.
    void Emit(const std::vector<Glyph>& g, size_t from, size_t to) {
        TextLine line;
        if (from < to) line.text = std::string(text.substr(g[from].begin, g[to - 1].end - g[from].begin));
        for (size_t k = from; k < to; ++k) line.width += g[k].advance;
        out.push_back(std::move(line));
    }

    // Greedy breaking of one paragraph (no '\n' inside).
    void Paragraph(const std::vector<Glyph>& g) {
        size_t start = 0, i = 0;
        float width = 0;
        bool hasWord = false;
        while (i < g.size()) {
            if (g[i].space) {
                width += g[i].advance;
                ++i;
                continue;
            }
            size_t j = i;
            float word = 0;
            for (; j < g.size() && !g[j].space; ++j) word += g[j].advance;
            // With unit advances and maxWidth 5, "aa bb cc" reaches width 6 after the second
            // space; 6 + 2 > 5, so "aa bb" is emitted and "cc" starts the next line. Before the
            // first word there is nothing to wrap, hence hasWord.
            if (hasWord && width + word > maxWidth) {
                size_t end = i;
                while (end > start && g[end - 1].space) --end;
                Emit(g, start, end);
                start = i;
                width = 0;
            }
            if (width + word > maxWidth) {
                // Too wide even on a line of its own: break between characters.
                for (size_t k = i; k < j; ++k) {
                    // The k > start test keeps at least one glyph on each line, so a glyph wider
                    // than the box doesn't put an empty line before itself.
                    if (k > start && width + g[k].advance > maxWidth) {
                        Emit(g, start, k);
                        start = k;
                        width = 0;
                    }
                    width += g[k].advance;
                }
            } else {
                width += word;
            }
            hasWord = true;
            i = j;
        }
        // The rest of the paragraph, trailing spaces included; they count towards the line's
        // width.
        Emit(g, start, g.size());
    }
};

std::vector<TextLine> BreakLines(std::string_view text, float fontSize, float maxWidth,
                                 const FontMetrics& m) {
    std::vector<TextLine> lines;
    // Empty text gives no lines, while "a\n" gives two, the second one empty.
    if (text.empty()) return lines;
    Breaker breaker{text, maxWidth, lines};
    std::vector<Glyph> paragraph;
    for (size_t i = 0; i < text.size();) {
        size_t begin = i;
        char32_t cp = Utf8::Next(text, i);
        if (cp == '\n') {
            breaker.Paragraph(paragraph);
            paragraph.clear();
            continue;
        }
        paragraph.push_back({begin, i, m.Advance(cp, fontSize), cp == ' '});
    }
    breaker.Paragraph(paragraph);
    return lines;
}

TextLayout Build(std::string_view text, const TextSettings& s, float fontSize, Vec2 box,
                 const FontMetrics& m) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = m.LineHeight(fontSize) * s.lineSpacing;
    bool wrap = s.wrapping && box.x > 0;
    layout.lines = BreakLines(text, fontSize, wrap ? box.x : Mathf::Infinity, m);
    for (const TextLine& l : layout.lines) layout.size.x = std::max(layout.size.x, l.width);
    layout.size.y = layout.lineHeight * static_cast<float>(layout.lines.size());

    int a = static_cast<int>(s.alignment);
    int column = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    // Tops are measured upwards from the box's bottom. For a box 100 high and text 40 high, the
    // first top is 100, 70 or 40, leaving 0, 30 or 60 above the text.
    float top = row == 0 ? box.y : row == 1 ? (box.y + layout.size.y) * 0.5f : layout.size.y;
    for (TextLine& l : layout.lines) {
        l.x = column == 0 ? 0.0f : column == 1 ? (box.x - l.width) * 0.5f : box.x - l.width;
        l.top = top;
        top -= layout.lineHeight;
    }
    return layout;
}

bool Fits(const TextLayout& l, Vec2 box) {
    // Absorbs rounding in the summed widths, so text that exactly fills the box still fits.
    const float slack = 1e-3f;
    return l.size.x <= box.x + slack && l.size.y <= box.y + slack;
}
}  // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& s, Vec2 box, const FontMetrics& metrics) {
    if (!s.bestFit) return Build(text, s, s.fontSize, box, metrics);
    // Only whole sizes are tried, and min and max may come in either order: 10.5 and 14.9 give 14,
    // 13, 12, 11.
    float lo = std::ceil(std::min(s.minSize, s.maxSize));
    for (float size = std::floor(std::max(s.minSize, s.maxSize)); size >= lo && size > 0; size -= 1.0f) {
        TextLayout l = Build(text, s, size, box, metrics);
        if (Fits(l, box)) return l;
    }
    // Nothing fitted, so the smallest size is used, but at least 1, and the text overflows.
    return Build(text, s, std::max(lo, 1.0f), box, metrics);
}

float MeasureText(std::string_view text, float fontSize, const FontMetrics& metrics) {
    float w = 0;
    for (size_t i = 0; i < text.size();) w += metrics.Advance(Utf8::Next(text, i), fontSize);
    return w;
}

}  // namespace eng
