/*
 * Holds the one table of skins, whose row positions the reward screen and the price list use as
 * skin indices.
 */
#include "content/skins.hpp"

namespace content {

const std::vector<Skin>& Skins() {
    // Built on the first call, then shared by reference. Inserting a row shifts later skins'
    // prices and button names: "Grape", at index 4, costs 250. The last string must match a mesh
    // name from AddPeople.
    static const std::vector<Skin> skins = {
        // Saturated mid tones: darker than every ground look and lighter than the rating rows.
        {"Default", eng::Color::Rgb(40, 110, 245), eng::Color::Rgb(255, 255, 255), "cap"},
        {"Ember", eng::Color::Rgb(226, 48, 40), eng::Color::Rgb(255, 200, 80), "horns"},
        {"Lime", eng::Color::Rgb(40, 130, 10), eng::Color::Rgb(200, 240, 110), "leaf"},
        {"Sun", eng::Color::Rgb(200, 86, 0), eng::Color::Rgb(255, 214, 60), "crown"},
        {"Grape", eng::Color::Rgb(150, 70, 225), eng::Color::Rgb(250, 220, 255), "wizard_hat"},
        {"Coral", eng::Color::Rgb(220, 50, 130), eng::Color::Rgb(255, 255, 255), "bow"},
        {"Teal", eng::Color::Rgb(0, 125, 135), eng::Color::Rgb(170, 240, 240), "antenna"},
        {"Coal", eng::Color::Rgb(112, 114, 138), eng::Color::Rgb(255, 80, 80), "top_hat"},
    };
    return skins;
}

}  // namespace content
