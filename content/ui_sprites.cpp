#include "content/ui_sprites.hpp"

#include <algorithm>
#include <cmath>

namespace content {

using eng::Bitmap;
using eng::Color;

namespace {

constexpr int kSide = 128;
// Corner radius of the rounded faces; the slicing border leaves a little room past it.
constexpr float kCorner = 28;
constexpr float kBorder = kCorner + 2;

// Signed distance (texels, negative inside) to a rounded square filling the picture.
float RoundedDistance(float x, float y) {
    const float c = kSide * 0.5f, half = c - 1.5f;
    float qx = std::fabs(x - c) - (half - kCorner), qy = std::fabs(y - c) - (half - kCorner);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - kCorner;
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A rounded face shaded from top to bottom with a rim of width rim in rimColor.
Bitmap RoundedFace(Color top, Color bottom, Color rimColor, float rim) {
    Bitmap b(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = RoundedDistance(x + 0.5f, y + 0.5f);
            Color c = Mix(bottom, top, static_cast<float>(y) / (kSide - 1));
            c = Mix(c, rimColor, Coverage(-d - rim));
            c.a = Coverage(d);
            b.Set(x, y, c);
        }
    return b;
}

Bitmap Coin() {
    constexpr int side = 64;
    const Color rim = Color::Rgb(196, 128, 16), face = Color::Rgb(255, 200, 48),
                shine = Color::Rgb(255, 236, 140);
    Bitmap b(side, side);
    const float c = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float r = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // A dark rim, the gold face and a raised inner ring that catches the light.
            Color col = Mix(rim, face, Coverage(r - 26));
            col = Mix(col, shine, Coverage(std::fabs(r - 17) - 2.5f) * 0.9f);
            col.a = Coverage(r - 30.5f);
            b.Set(x, y, col);
        }
    return b;
}

}  // namespace

void AddUiSprites(eng::UiAtlas& atlas) {
    atlas.AddSprite("coin", Coin());
    // Grey multiplies the control's own tint into a dull version of it.
    const Color dim = Color(0.42f, 0.42f, 0.45f);
    atlas.AddSprite("locked", RoundedFace(dim, dim, Color(0.3f, 0.3f, 0.33f), 5), kBorder);
    atlas.AddSprite(
        "banner_win",
        RoundedFace(Color::Rgb(255, 214, 80), Color::Rgb(240, 150, 24), Color::Rgb(255, 246, 200), 7),
        kBorder);
    atlas.AddSprite(
        "banner_lose",
        RoundedFace(Color::Rgb(96, 104, 132), Color::Rgb(58, 62, 84), Color::Rgb(150, 158, 186), 7), kBorder);
}

}  // namespace content
