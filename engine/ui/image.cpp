/*
 * Builds the polygon of an image's visible part. A simple image gives the whole square, a linear
 * fill a narrower quad, and a radial fill a fan from the centre whose rim points come from casting
 * rays to the square's edge.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
std::vector<Vec2> Quad(float u0, float v0, float u1, float v1) {
    return {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
}

// Where a ray from the centre at angle (degrees, counter-clockwise from +u) leaves the square.
Vec2 OnSquare(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    Vec2 d{std::cos(r), std::sin(r)};
    // Scales the larger component to 0.5. At 45 degrees both are about 0.707, which gives the
    // corner (1, 1); the larger one never falls below that, so the division is sound.
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * reach;
}

std::vector<Vec2> Radial(float amount, int origin, bool clockwise) {
    const float startAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = startAngles[Mathf::Clamp(origin, 0, 3)];
    float sweep = amount * 360.0f, sign = clockwise ? -1.0f : 1.0f;
    std::vector<float> corners;  // distances along the sweep of the corners it passes
    for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Clockwise from the bottom (-90), the corner at 225 lies 45 degrees along. A quarter fill
        // sweeps 90 degrees and passes only that one; without its point the fan would cut the
        // corner off.
        float along = Mathf::Repeat(sign * (c - start), 360.0f);
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // The corners were visited by angle, not in sweep order, and the outline must follow the
    // sweep.
    std::sort(corners.begin(), corners.end());
    std::vector<Vec2> shape{{0.5f, 0.5f}, OnSquare(start)};
    for (float along : corners) shape.push_back(OnSquare(start + sign * along));
    shape.push_back(OnSquare(start + sign * sweep));
    return shape;
}
}  // namespace

std::vector<Vec2> Image::VisibleShape() const {
    if (type == Type::Simple) return Quad(0, 0, 1, 1);
    float f = fillAmount_;
    if (f <= 0.0f) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fillOrigin == Right ? Quad(1 - f, 0, 1, 1) : Quad(0, 0, f, 1);
        case FillMethod::Vertical:
            return fillOrigin == Top ? Quad(0, 1 - f, 1, 1) : Quad(0, 0, 1, f);
        case FillMethod::Radial360:
            return Radial(f, fillOrigin, fillClockwise);
    }
    return {};
}

}  // namespace eng
