/*
 * Bakes glyphs and sprites into one square bitmap and records where each landed. Build starts from
 * an empty bitmap and places a white block, then the glyphs, then the built-in sprites. Everything
 * gets its place from Reserve, which fills shelves from the bottom up and never gives room back
 * until the next Build. Text layout and drawing then look up glyphs and sprites by code point or
 * name, and revision_ tells users of the bitmap that it changed.
 */
#include "engine/render/ui_atlas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprites.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace eng {

namespace {
/// Em size glyphs are baked at, and the distance field's margin, in texels.
constexpr float kBakeEm = 40.0f;
constexpr int kPadding = 5;
constexpr unsigned char kOnEdge = 128;
// The value falls by 25.6 per texel going outwards, so it goes from 128 on the outline to 0 at the
// padding's outer edge; two texels outside it is about 77.
constexpr float kDistanceScale = 128.0f / kPadding;

/// Latin, Latin-1, Latin Extended-A (Turkish and the other European letters crowd names use)
/// and the punctuation of everyday text.
const std::pair<char32_t, char32_t> kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x100, 0x17F},   {0x2013, 0x2014},
    {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC},
    {0x2190, 0x2193}, {0x2605, 0x2606}, {0x2713, 0x2713},
};
}  // namespace

bool UiAtlas::Build(std::span<const unsigned char> ttf, std::string* error) {
    bitmap_ = Bitmap(kSize, kSize);
    glyphs_.clear();
    sprites_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // Raised before anything can fail, because the old bitmap is already gone even if the font
    // turns out to be unreadable.
    ++revision_;

    int x = 0, y = 0;
    Reserve(4, 4, x, y);
    Blit(Bitmap(4, 4, Color::white()), x, y);
    // Only the inner 2 x 2 of the 4 x 4 block is used, so filtering at the region's edge still
    // reads white.
    white_ = Region(x + 1, y + 1, 2, 2);

    stbtt_fontinfo font;
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        if (error) *error = "the UI font cannot be read";
        return false;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kBakeEm);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    ascent_ = ascent * scale / kBakeEm;
    // descent is negative below the baseline, so subtracting it adds to the height. With 2048
    // units per em, ascent 1900, descent -500 and gap 0, the line height is 2400 / 2048, about
    // 1.17 em.
    lineHeight_ = (ascent - descent + gap) * scale / kBakeEm;

    for (auto [first, last] : kRanges)
        for (char32_t cp = first; cp <= last; ++cp) {
            int index = stbtt_FindGlyphIndex(&font, static_cast<int>(cp));
            // Index 0 means the font lacks the character; leaving it out of the map makes glyph()
            // fall back to missing_.
            if (index == 0) continue;
            Glyph g;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
            g.advance = advance * scale / kBakeEm;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetGlyphSDF(&font, scale, index, kPadding, kOnEdge, kDistanceScale, &w,
                                                   &h, &xoff, &yoff);
            // A blank such as the space has no field, but it is still stored below with its
            // advance and visible left false.
            if (sdf && w > 0 && h > 0) {
                if (!Reserve(w, h, x, y)) {
                    stbtt_FreeSDF(sdf, nullptr);
                    if (error) *error = "the UI atlas is full";
                    return false;
                }
                // The field comes top row first; the atlas keeps rows bottom first.
                for (int row = 0; row < h; ++row)
                    for (int col = 0; col < w; ++col) {
                        uint8_t* p = bitmap_.at(x + col, y + (h - 1 - row));
                        p[0] = p[1] = p[2] = 255;
                        p[3] = sdf[row * w + col];
                    }
                g.visible = true;
                g.uv = Region(x, y, w, h);
                g.x0 = xoff / kBakeEm;
                g.x1 = (xoff + w) / kBakeEm;
                // stb measures yoff downwards from the baseline, so the signs flip. With yoff -30
                // and h 35, the quad runs from y0 -0.125 to y1 0.75 em.
                g.y1 = -yoff / kBakeEm;
                g.y0 = -(yoff + h) / kBakeEm;
            }
            if (sdf) stbtt_FreeSDF(sdf, nullptr);
            glyphs_.emplace(cp, g);
        }
    auto q = glyphs_.find(U'?');
    if (q != glyphs_.end()) missing_ = q->second;

    for (const SpritePicture& s : BuiltInSprites())
        if (!AddSprite(s.name, s.picture, s.border)) {
            if (error) *error = "the UI atlas is full";
            return false;
        }
    return true;
}

const Glyph& UiAtlas::glyph(char32_t cp) const {
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? missing_ : it->second;
}

float UiAtlas::Advance(char32_t codepoint, float fontSize) const {
    // Control characters such as a newline take no width; without this they would get the advance
    // of the missing glyph.
    if (codepoint < 0x20) return 0.0f;
    return glyph(codepoint).advance * fontSize;
}

// Adding an existing name takes fresh room and repoints the entry; the old texels stay occupied.
bool UiAtlas::AddSprite(const std::string& name, const Bitmap& picture, float border) {
    int x = 0, y = 0;
    // A one-texel border repeats the edge so bilinear filtering never reads a neighbour.
    if (!Reserve(picture.width + 2, picture.height + 2, x, y)) return false;
    Blit(picture, x + 1, y + 1);
    for (int i = 0; i < picture.width; ++i) {
        std::copy_n(picture.at(i, 0), 4, bitmap_.at(x + 1 + i, y));
        std::copy_n(picture.at(i, picture.height - 1), 4, bitmap_.at(x + 1 + i, y + picture.height + 1));
    }
    // Runs after the top and bottom rows are filled and covers the full height, so the side
    // columns also fill the four corners.
    for (int j = 0; j < picture.height + 2; ++j) {
        std::copy_n(bitmap_.at(x + 1, y + j), 4, bitmap_.at(x, y + j));
        std::copy_n(bitmap_.at(x + picture.width, y + j), 4, bitmap_.at(x + picture.width + 1, y + j));
    }
    // The region leaves out the repeated edge, so it covers exactly the picture's own texels.
    sprites_[name] = {Region(x + 1, y + 1, picture.width, picture.height), border};
    ++revision_;
    return true;
}

const Sprite* UiAtlas::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

bool UiAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w > kSize || h > kSize) return false;
    // A full shelf is closed and the next starts one texel above its tallest item: at shelfX_
    // 1000, a width of 30 would reach 1030, past 1024. x and y are written only on success.
    if (shelfX_ + w > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Copies whole rows of four-byte texels without bounds checks, so the caller must have reserved
// the room first.
void UiAtlas::Blit(const Bitmap& picture, int x, int y) {
    for (int j = 0; j < picture.height; ++j)
        std::copy_n(picture.at(0, j), picture.width * 4, bitmap_.at(x, y + j));
}

UvRect UiAtlas::Region(int x, int y, int w, int h) const {
    // Texel edges become fractions of the side: x 512 with w 256 gives u from 0.5 to 0.75.
    const float s = 1.0f / kSize;
    return {x * s, y * s, (x + w) * s, (y + h) * s};
}

}  // namespace eng
