// Colours that have to read against each other: crowds walk on every ground look and their names
// sit on the rating rows, so the skins' colours are chosen (and tested) against both.
#pragma once

#include "engine/core/math.hpp"

namespace content::palette {

/// The rating rows, live and in the finish table, and the player's own row there.
inline constexpr eng::Color kRow = eng::Color::Rgb(244, 244, 248);
inline constexpr eng::Color kPlayerRow = eng::Color::Rgb(255, 226, 140);
/// Words on the rows that are no crowd's name (places, coins).
inline constexpr eng::Color kRowText = eng::Color::Rgb(30, 30, 46);

}  // namespace content::palette
