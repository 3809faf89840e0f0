// The sprites every UI can use without content adding any: white shapes with soft edges that
// images tint with their colour.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/bitmap.hpp"

namespace eng {

/// "circle" (a disc), "ring" (an outline, the joystick's base), "soft" (a glow fading out),
/// "rounded" (a rounded rectangle), "arrow" (a triangle pointing up, for edge pointers),
/// "joystick_base" (a ring over a faint disc) and "joystick_knob" (a shaded disc).
std::vector<std::pair<std::string, Bitmap>> BuiltInSprites();

}  // namespace eng
