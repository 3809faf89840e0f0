// Where a line from the player leaves the camera's view: the edge test behind the AI crowds' labels
// and the screen-edge arrows.
#pragma once

#include <array>

#include "engine/core/geometry.hpp"
#include "engine/view/camera.hpp"

namespace game {

/// The view's side planes in the order FrustumPlanes gives them.
enum ViewSide { kViewLeft = 0, kViewRight = 1, kViewBottom = 2, kViewTop = 3 };

struct ViewExit {
    /// Distance along the ray to the first side plane it crosses ahead of its origin; +infinity when none.
    float distance;
    /// The side crossed there, -1 when none. On a tie the earlier side (left, right, bottom, top) wins.
    int side;
};

/// The first crossing of ray with the side planes, the first four of planes (left, right, bottom, top).
/// Planes the ray runs parallel to, or meets at or behind its origin, do not count.
ViewExit FindViewExit(const std::array<eng::Plane, 6>& planes, const eng::Ray& ray);
/// The same for camera's current view.
inline ViewExit FindViewExit(const eng::Camera& camera, const eng::Ray& ray) {
    return FindViewExit(camera.FrustumPlanes(), ray);
}

}  // namespace game
