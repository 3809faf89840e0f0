/*
 * Turns the lens settings and the object's pose into matrices, screen positions and frustum
 * planes. Everything is computed afresh on each call, so a changed field or a moved object shows
 * at once. The target size feeds pixelRect, that feeds the aspect, and the aspect shapes the
 * projection. While enabled, the camera is listed in its scene's registry.
 */
#include "engine/view/camera.hpp"

#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

void Camera::OnEnable() { scene().registry<Camera>().Add(this); }

void Camera::OnDisable() { scene().registry<Camera>().Remove(this); }

Vec2 Camera::screenSize() const {
    return screenSize_.x > 0 && screenSize_.y > 0 ? screenSize_ : Input::screenSize();
}

std::array<float, 4> Camera::pixelRect() const {
    Vec2 s = screenSize();
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
    auto r = pixelRect();
    // A rectangle without height, as before the screen has a size, counts as square rather than
    // dividing by zero.
    return r[3] > 0 ? r[2] / r[3] : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    return Mat4::View(transform()->position(), transform()->rotation());
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height: 5 at an aspect of 1.6 shows 16 by 10 units.
        float h = orthographicSize, w = h * aspect();
        return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 ndc = viewProjectionMatrix().MultiplyPoint(world);
    float depthAlong = Vec3::Dot(world - transform()->position(), transform()->forward());
    auto r = pixelRect();
    // Maps -1..1 onto the pixel rectangle, so 0 lands in its middle: x = 400 for a full view 800
    // pixels wide.
    return {r[0] + (ndc.x + 1.0f) * 0.5f * r[2], r[1] + (ndc.y + 1.0f) * 0.5f * r[3], depthAlong};
}

std::array<Plane, 6> Camera::FrustumPlanes() const { return FrustumPlanesOf(viewProjectionMatrix()); }

std::array<Plane, 6> Camera::FrustumPlanesOf(const Mat4& m) {
    // Gribb and Hartmann: each clip-space bound -w <= x, y, z <= w is a plane in world space
    // made of the fourth row plus or minus another row of the view-projection matrix.
    auto row = [&](int i) { return std::array<float, 4>{m.at(i, 0), m.at(i, 1), m.at(i, 2), m.at(i, 3)}; };
    auto plane = [&](int i, float sign) {
        auto w = row(3), r = row(i);
        Vec3 n{w[0] + sign * r[0], w[1] + sign * r[1], w[2] + sign * r[2]};
        // The summed rows are not of unit length, so d is divided by the normal's length to become
        // a world distance.
        float d = w[3] + sign * r[3], len = n.magnitude();
        return Plane(n, d / len);
    };
    return {plane(0, 1), plane(0, -1), plane(1, 1), plane(1, -1), plane(2, 1), plane(2, -1)};
}

}  // namespace eng
