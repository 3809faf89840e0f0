// One texture for everything the UI draws, so a whole HUD is one draw call: the font's glyphs
// as signed distance fields, the built-in sprites and any sprites content adds.
//
// Glyphs come as distance fields baked when the program is built (crisp at every size, and an
// outline costs nothing); their alpha is 0.5 on the glyph's edge. Sprites are plain RGBA.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/baked_font.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/ui/font_metrics.hpp"

namespace eng {

/// A part of the atlas in texture coordinates (v up).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// A sprite's region, and its slicing border in texels (0: it stretches as a whole).
struct Sprite {
    UvRect uv;
    float border = 0;
};

/// One baked glyph; lengths in em (multiply by the font size).
struct Glyph {
    float advance = 0;
    /// Quad around the pen position on the baseline, y up (includes the distance field's margin).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    UvRect uv;
    /// False for a blank (space): nothing to draw.
    bool visible = false;
};

class UiAtlas : public FontMetrics {
public:
    /// Lays out the baked font's glyphs and the built-in sprites; false with a message when
    /// they do not fit.
    bool Build(const BakedFont& font, std::string* error = nullptr);

    /// The glyph of cp, or of '?' when the font lacks it.
    const Glyph& glyph(char32_t cp) const;
    /// Height of the font's ascender over the baseline, in em.
    float ascent() const { return ascent_; }
    /// How much a glyph's field value drops per em away from its edge (outlines are drawn by it).
    float fieldPerEm() const { return fieldPerEm_; }

    float Advance(char32_t codepoint, float fontSize) const override;
    float LineHeight(float fontSize) const override { return lineHeight_ * fontSize; }

    /// Adds or replaces a sprite; Image::sprite names it. With a border (texels), the sprite is
    /// drawn sliced: corners and edges keep their size and the middle stretches. Returns false
    /// when the atlas is full.
    bool AddSprite(const std::string& name, const Bitmap& picture, float border = 0);
    /// The sprite, or null when there is none by that name.
    const Sprite* sprite(const std::string& name) const;
    /// A fully white texel, for plain rectangles.
    UvRect white() const { return white_; }

    const Bitmap& bitmap() const { return bitmap_; }
    /// Changes whenever the bitmap changes (the GPU copy is made again).
    uint32_t revision() const { return revision_; }

    /// Side of the square atlas in texels.
    static constexpr int kSize = 1024;

private:
    /// Finds room for w x h texels (shelf packing); false when full.
    bool Reserve(int w, int h, int& x, int& y);
    void Blit(const Bitmap& picture, int x, int y);
    UvRect Region(int x, int y, int w, int h) const;

    Bitmap bitmap_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<std::string, Sprite> sprites_;
    Glyph missing_;
    UvRect white_;
    float ascent_ = 0.8f, lineHeight_ = 1.2f, fieldPerEm_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint32_t revision_ = 0;
};

}  // namespace eng
