// Every skin's colour has to stand out on every ground look (its crowd walks there) and on the
// rating rows (its name is written there), whichever crowd wears it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/palette.hpp"
#include "content/skins.hpp"
#include "content/tuning.hpp"

namespace {

using eng::Color;

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float Luminance(Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(SkinColors, EveryCrowdColourStandsOutOnEveryGroundAndOnTheRatingRows) {
    for (const content::Skin& skin : content::Skins()) {
        for (Color ground : content::tuning::kGroundTints)
            EXPECT_GE(Contrast(skin.body, ground), 1.9f) << skin.name << " on a ground look";
        for (Color row : {content::palette::kRow, content::palette::kPlayerRow})
            EXPECT_GE(Contrast(skin.body, row), 3.0f) << skin.name << " on a rating row";
    }
}

}  // namespace
