#include "content/skins_ui/skin_picture.hpp"

#include <vector>

#include "content/ui_kit.hpp"

namespace content::skins_ui {

using namespace eng;

namespace {

const Color kFace = Color::Rgb(255, 214, 170);
const Color kShoe = Color::Rgb(60, 56, 64);
const Color kEye = Color::Rgb(28, 30, 40);
const Color kDarkHat = Color::Rgb(38, 38, 44);

// One flat shape of the figure, in hundredths of the picture's size from its centre (y up).
struct Piece {
    Vec2 size, at;
    const char* sprite;
    Color color;
};

// The head piece seen from the front, sitting on a head whose top is at y 39.
std::vector<Piece> Accessory(const Skin& skin) {
    const Color a = skin.accent;
    const std::string& m = skin.accessory;
    if (m == "cap") return {{{38, 12}, {0, 37}, "rounded", a}, {{44, 5}, {4, 32}, "rounded", a}};
    if (m == "horns") return {{{9, 15}, {-11, 42}, "arrow", a}, {{9, 15}, {11, 42}, "arrow", a}};
    if (m == "leaf")
        return {{{3, 8}, {0, 41}, "rounded", Color::Rgb(150, 110, 70)}, {{18, 7}, {7, 46}, "circle", a}};
    if (m == "crown")
        return {{{30, 8}, {0, 37}, "rounded", Color::Rgb(250, 200, 60)},
                {{8, 10}, {-10, 44}, "arrow", Color::Rgb(250, 200, 60)},
                {{8, 10}, {0, 44}, "arrow", Color::Rgb(250, 200, 60)},
                {{8, 10}, {10, 44}, "arrow", Color::Rgb(250, 200, 60)},
                {{5, 5}, {0, 37}, "circle", a}};
    if (m == "wizard_hat") return {{{46, 5}, {0, 35}, "rounded", a}, {{28, 30}, {0, 51}, "arrow", a}};
    if (m == "bow")
        return {{{12, 10}, {-7, 40}, "circle", a},
                {{12, 10}, {7, 40}, "circle", a},
                {{6, 6}, {0, 40}, "circle", a}};
    if (m == "antenna")
        return {{{3, 14}, {0, 44}, "rounded", Color::Rgb(64, 64, 72)}, {{8, 8}, {0, 52}, "circle", a}};
    if (m == "top_hat")
        return {{{42, 5}, {0, 35}, "rounded", kDarkHat},
                {{26, 22}, {0, 47}, "rounded", kDarkHat},
                {{27, 5}, {0, 40}, "rounded", a}};
    return {};
}

}  // namespace

RectTransform* SkinPicture(Scene& scene, const std::string& name, Transform* parent, const Skin& skin,
                           float size, Vec2 position) {
    RectTransform* picture = Element(scene, name, parent, {size, size}, position);
    const Color legs(skin.body.r * 0.72f, skin.body.g * 0.72f, skin.body.b * 0.72f);
    // The unit from the front, as it walks the arena: legs, body and arms in the skin's colour,
    // the head, and its head piece in the accent.
    std::vector<Piece> pieces = {
        {{14, 7}, {-9, -46}, "rounded", kShoe},      {{14, 7}, {9, -46}, "rounded", kShoe},
        {{12, 22}, {-9, -33}, "rounded", legs},      {{12, 22}, {9, -33}, "rounded", legs},
        {{10, 30}, {-23, -9}, "rounded", skin.body}, {{10, 30}, {23, -9}, "rounded", skin.body},
        {{9, 9}, {-23, -25}, "circle", kFace},       {{9, 9}, {23, -25}, "circle", kFace},
        {{36, 34}, {0, -8}, "rounded", skin.body},   {{34, 33}, {0, 22}, "circle", kFace},
        {{4, 7}, {-6, 24}, "rounded", kEye},         {{4, 7}, {6, 24}, "rounded", kEye},
    };
    for (const Piece& p : Accessory(skin)) pieces.push_back(p);
    const float u = size / 100;
    for (const Piece& p : pieces)
        AddImage(Element(scene, "Piece", picture->transform(), p.size * u, p.at * u), p.color, p.sprite);
    return picture;
}

}  // namespace content::skins_ui
