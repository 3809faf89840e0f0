/*
 * Tries a ray against the four side planes and keeps the nearest crossing, starting from an
 * infinite distance and no side.
 */
#include "game/opponents/view_exit.hpp"

#include "engine/core/math.hpp"

namespace game {

ViewExit FindViewExit(const std::array<eng::Plane, 6>& planes, const eng::Ray& ray) {
    ViewExit exit{eng::Mathf::Infinity, -1};
    for (int side = kViewLeft; side <= kViewTop; ++side) {
        float enter = 0;
        if (!planes[static_cast<size_t>(side)].Raycast(ray, enter)) continue;
        if (enter < exit.distance) exit = {enter, side};
    }
    return exit;
}

}  // namespace game
