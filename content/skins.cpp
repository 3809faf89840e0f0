/*
 * Holds the fixed table of skins, built on the first call and shared by reference afterwards.
 */
#include "content/skins.hpp"

namespace content {

const std::vector<Skin>& Skins() {
    // The position in this list is the skin index that the reward screen saves, so reordering
    // changes what a saved index means. The last column must name a mesh registered by AddPeople.
    static const std::vector<Skin> skins = {
        {"Default", eng::Color::Rgb(58, 134, 255), eng::Color::Rgb(255, 255, 255), "cap"},
        {"Ember", eng::Color::Rgb(239, 71, 58), eng::Color::Rgb(255, 200, 80), "horns"},
        {"Lime", eng::Color::Rgb(120, 200, 60), eng::Color::Rgb(40, 90, 30), "leaf"},
        {"Sun", eng::Color::Rgb(255, 196, 0), eng::Color::Rgb(200, 90, 0), "crown"},
        {"Grape", eng::Color::Rgb(150, 80, 220), eng::Color::Rgb(250, 220, 255), "wizard_hat"},
        {"Coral", eng::Color::Rgb(255, 120, 170), eng::Color::Rgb(255, 255, 255), "bow"},
        {"Teal", eng::Color::Rgb(20, 190, 180), eng::Color::Rgb(10, 70, 80), "antenna"},
        {"Coal", eng::Color::Rgb(70, 70, 80), eng::Color::Rgb(255, 80, 80), "top_hat"},
    };
    return skins;
}

}  // namespace content
