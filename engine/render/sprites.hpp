// The sprites every UI can use without content adding any: white shapes with soft edges that
// images tint with their colour.
#pragma once

#include <string>
#include <vector>

#include "engine/render/bitmap.hpp"

namespace eng {

/// A sprite's picture and, for sprites that stretch by their middle (panels, buttons), the
/// width in texels of the border that keeps its size; 0 stretches the whole picture.
struct SpritePicture {
    std::string name;
    Bitmap picture;
    float border = 0;
};

/// "circle" (a disc), "ring" (an outline, the joystick's base), "soft" (a glow fading out),
/// "rounded" (a rounded rectangle), "arrow" (a triangle pointing up, for edge pointers),
/// "joystick_base" (a ring over a faint disc) and "joystick_knob" (a shaded disc). "rounded"
/// keeps its corners round at any size.
std::vector<SpritePicture> BuiltInSprites();

}  // namespace eng
