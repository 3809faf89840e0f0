#include "engine/render/sprites.hpp"

#include <cmath>
#include <functional>

namespace eng {

namespace {
constexpr int kSide = 128;

/// A white picture whose alpha is coverage(x, y) over the unit square (y up), sampled at
/// texel centres; coverage functions return a signed distance in texels (negative inside).
Bitmap Shape(const std::function<float(float, float)>& distance) {
    Bitmap b(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            b.Set(x, y, Color(1, 1, 1, Mathf::Clamp01(0.5f - d)));
        }
    return b;
}

float Length(float x, float y) { return std::sqrt(x * x + y * y); }
}  // namespace

std::vector<SpritePicture> BuiltInSprites() {
    const float c = kSide * 0.5f, r = kSide * 0.5f - 1.5f;
    const float corner = 28.0f;
    std::vector<SpritePicture> out;
    out.push_back({"circle", Shape([=](float x, float y) { return Length(x - c, y - c) - r; })});
    out.push_back({"ring", Shape([=](float x, float y) {
                       return std::fabs(Length(x - c, y - c) - (r - 6.0f)) - 6.0f;
                   })});
    // The floating joystick: a ring over a faint disc, and a solid knob with a lighter centre.
    out.push_back({"joystick_base", Shape([=](float x, float y) { return Length(x - c, y - c) - r; })});
    {
        Bitmap& base = out.back().picture;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float d = Length(x + 0.5f - c, y + 0.5f - c);
                float ring = Mathf::Clamp01(0.5f - (std::fabs(d - (r - 5.0f)) - 5.0f));
                base.at(x, y)[3] =
                    static_cast<uint8_t>(std::lround(255 * std::max(ring, base.Get(x, y).a * 0.3f)));
            }
    }
    out.push_back({"joystick_knob", Shape([=](float x, float y) { return Length(x - c, y - c) - r; })});
    {
        Bitmap& knob = out.back().picture;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float t = Mathf::Clamp01(Length(x + 0.5f - c, y + 0.5f - c) / r);
                float shade = 1.0f - 0.18f * t * t;
                Color k = knob.Get(x, y);
                knob.Set(x, y, Color(shade, shade, shade, k.a));
            }
    }
    Bitmap soft(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float t = Mathf::Clamp01(Length(x + 0.5f - c, y + 0.5f - c) / r);
            soft.Set(x, y, Color(1, 1, 1, (1 - t) * (1 - t)));
        }
    out.push_back({"soft", std::move(soft)});
    // Sliced: the corners keep their size however the panel stretches.
    out.push_back({"rounded", Shape([=](float x, float y) {
                       const float half = c - 1.5f;
                       float qx = std::fabs(x - c) - (half - corner), qy = std::fabs(y - c) - (half - corner);
                       return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                              std::min(std::max(qx, qy), 0.0f) - corner;
                   }),
                   corner + 2.0f});
    out.push_back(
        {"arrow", Shape([=](float x, float y) {
             // Triangle with its tip at the top centre: the largest distance to its three edges.
             const Vec2 tip{c, kSide - 4.0f}, left{6.0f, 10.0f}, right{kSide - 6.0f, 10.0f};
             auto edge = [&](Vec2 a, Vec2 b) {
                 Vec2 n = Vec2{a.y - b.y, b.x - a.x}.normalized();  // outward: the corners run clockwise
                 return Vec2::Dot(Vec2{x, y} - a, n);
             };
             return std::max({edge(left, tip), edge(tip, right), edge(right, left)});
         })});
    return out;
}

}  // namespace eng
