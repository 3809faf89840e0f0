// The UI font as the renderer uses it: glyph measures and distance fields, baked from the
// TrueType file when the program is built (tools/font_baker.cpp writes the definition), so
// starting the renderer neither reads nor rasterises a font.
#pragma once

#include <cstdint>
#include <span>

namespace eng {

/// One baked glyph: lengths in em (y up from the baseline), its field's place in the sheet.
struct BakedGlyph {
    char32_t codepoint = 0;
    float advance = 0;
    /// Quad around the pen position, including the field's margin.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    /// Texels in the sheet, rows bottom first; w == 0 for a blank glyph.
    uint16_t x = 0, y = 0, w = 0, h = 0;
};

/// Every glyph the UI draws, packed into one sheet of single-channel distance fields.
struct BakedFont {
    float ascent = 0;
    float lineHeight = 0;
    /// How much the field's value (0..1, 0.5 on the glyph's edge) drops per em away from the edge.
    float fieldPerEm = 0;
    int sheetWidth = 0, sheetHeight = 0;
    std::span<const BakedGlyph> glyphs;
    /// sheetWidth x sheetHeight values, rows bottom first.
    std::span<const unsigned char> field;
};

/// The font compiled into the program.
const BakedFont& UiFont();

}  // namespace eng
