/*
 * Packs the baked font sheet and the sprites into one square bitmap and records where each landed
 * in texture coordinates. Build must run first: it resets everything, then places a white block,
 * the font sheet and the built-in sprites. All of them get their room from Reserve, which fills
 * shelves from left to right and never takes room back. Lookups then read the maps that were
 * filled.
 */
#include "engine/render/ui_atlas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/sprites.hpp"

namespace eng {

bool UiAtlas::Build(const BakedFont& font, std::string* error) {
    bitmap_ = Bitmap(kSize, kSize);
    glyphs_.clear();
    sprites_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    // Raised before anything can fail, since the old picture is already gone even when Build
    // returns false.
    ++revision_;

    int x = 0, y = 0;
    Reserve(4, 4, x, y);
    Blit(Bitmap(4, 4, Color::white()), x, y);
    // Only the inner 2 x 2 of the 4 x 4 block is used, so filtering at its edge still reads white.
    white_ = Region(x + 1, y + 1, 2, 2);

    // The glyph sheet goes in whole, on a shelf of its own above the white texels.
    if (font.sheetWidth > kSize || !Reserve(font.sheetWidth, font.sheetHeight, x, y) ||
        font.field.size() != static_cast<size_t>(font.sheetWidth) * font.sheetHeight) {
        if (error) *error = "the UI font does not fit the atlas";
        return false;
    }
    for (int row = 0; row < font.sheetHeight; ++row) {
        const unsigned char* src = font.field.data() + static_cast<size_t>(row) * font.sheetWidth;
        for (int col = 0; col < font.sheetWidth; ++col) {
            uint8_t* p = bitmap_.at(x + col, y + row);
            // The field goes in alpha alone; the colour stays white.
            p[0] = p[1] = p[2] = 255;
            p[3] = src[col];
        }
    }
    ascent_ = font.ascent;
    lineHeight_ = font.lineHeight;
    fieldPerEm_ = font.fieldPerEm;
    for (const BakedGlyph& b : font.glyphs) {
        Glyph g;
        g.advance = b.advance;
        g.visible = b.w > 0 && b.h > 0;
        if (g.visible) {
            g.x0 = b.x0;
            g.y0 = b.y0;
            g.x1 = b.x1;
            g.y1 = b.y1;
            g.uv = Region(x + b.x, y + b.y, b.w, b.h);
        }
        glyphs_.emplace(b.codepoint, g);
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
    // Control characters such as newline take no width, instead of the width of '?'.
    if (codepoint < 0x20) return 0.0f;
    return glyph(codepoint).advance * fontSize;
}

bool UiAtlas::AddSprite(const std::string& name, const Bitmap& picture, float border) {
    int x = 0, y = 0;
    // A one-texel border repeats the edge so bilinear filtering never reads a neighbour.
    if (!Reserve(picture.width + 2, picture.height + 2, x, y)) return false;
    Blit(picture, x + 1, y + 1);
    for (int i = 0; i < picture.width; ++i) {
        std::copy_n(picture.at(i, 0), 4, bitmap_.at(x + 1 + i, y));
        std::copy_n(picture.at(i, picture.height - 1), 4, bitmap_.at(x + 1 + i, y + picture.height + 1));
    }
    // Runs after the rows above and over the full height + 2, so the corners are copied from rows
    // already repeated.
    for (int j = 0; j < picture.height + 2; ++j) {
        std::copy_n(bitmap_.at(x + 1, y + j), 4, bitmap_.at(x, y + j));
        std::copy_n(bitmap_.at(x + picture.width, y + j), 4, bitmap_.at(x + picture.width + 1, y + j));
    }
    // A name used again gets fresh room, and its entry is overwritten in place, so pointers from
    // sprite() see the new region.
    sprites_[name] = {Region(x + 1, y + 1, picture.width, picture.height), border};
    ++revision_;
    return true;
}

const Sprite* UiAtlas::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// After the 4 x 4 white block shelfX_ is 5, so a width of 1020 gives 1025 > 1024 and opens a shelf
// at y = 0 + 4 + 1 = 5. The extra 1 leaves an empty texel between neighbours. On failure x and y
// are untouched.
bool UiAtlas::Reserve(int w, int h, int& x, int& y) {
    if (w > kSize || h > kSize) return false;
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

void UiAtlas::Blit(const Bitmap& picture, int x, int y) {
    for (int j = 0; j < picture.height; ++j)
        std::copy_n(picture.at(0, j), picture.width * 4, bitmap_.at(x, y + j));
}

UvRect UiAtlas::Region(int x, int y, int w, int h) const {
    const float s = 1.0f / kSize;
    return {x * s, y * s, (x + w) * s, (y + h) * s};
}

}  // namespace eng
