// Glyph measures for laying text out. The renderer installs its font's metrics; until then an
// even-width approximation keeps layout (and its tests) working without a font.
#pragma once

namespace eng {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Horizontal advance of one codepoint at fontSize, in the text's units.
    virtual float Advance(char32_t codepoint, float fontSize) const = 0;
    /// Distance from one line's top to the next line's top at fontSize.
    virtual float LineHeight(float fontSize) const = 0;

    /// The metrics text layout uses by default.
    static const FontMetrics& current();
    /// Installs metrics (not owned; must outlive their use); null restores the approximation.
    static void SetCurrent(const FontMetrics* metrics);
};

/// Every glyph 0.55 em wide, lines 1.2 em apart: close to a sans-serif font's average.
class ApproxFontMetrics : public FontMetrics {
public:
    float Advance(char32_t codepoint, float fontSize) const override;
    float LineHeight(float fontSize) const override { return 1.2f * fontSize; }
};

}  // namespace eng
