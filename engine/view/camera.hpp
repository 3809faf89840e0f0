// The view into the scene: lens, projection and the world-to-screen mapping that game code and
// the renderer share. The camera looks along its object's +z with +x to the right of the screen.
#pragma once

#include <array>

#include "engine/core/geometry.hpp"
#include "engine/core/mat4.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

/// A part of the screen in fractions of its size, origin bottom-left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    bool operator==(const ViewportRect&) const = default;
};

class Camera : public Component {
public:
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic cameras).
    float orthographicSize = 5;
    /// Colour the view is cleared to before drawing.
    Color backgroundColor = Color::Rgb(49, 77, 121);
    /// The part of the screen this camera draws into.
    ViewportRect rect;
    /// Draw order: cameras with lower depth draw first.
    float depth = 0;

    /// Size of the target in pixels: the screen's (Input::screenSize()) unless set here.
    Vec2 screenSize() const;
    /// Fixes the target size, e.g. for an offscreen view or a test; a zero size follows the screen.
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }
    /// Pixel rectangle drawn into: x, y of the bottom-left corner, then width and height.
    std::array<float, 4> pixelRect() const;
    float pixelWidth() const { return pixelRect()[2]; }
    float pixelHeight() const { return pixelRect()[3]; }
    /// Width over height of the pixel rectangle.
    float aspect() const;

    /// World to OpenGL view space (the camera looks down -z there); ignores the object's scale.
    Mat4 worldToCameraMatrix() const;
    /// OpenGL clip projection of the lens.
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// x, y in pixels from the bottom-left of the screen; z the depth along the camera's forward
    /// in world units (negative behind the camera).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The view's planes in the order left, right, bottom, top, near, far, normals pointing
    /// inwards: p is inside when GetDistanceToPoint(p) >= 0 for all six.
    std::array<Plane, 6> FrustumPlanes() const;
    /// The frustum sides of a view-projection matrix, normals pointing inwards.
    static std::array<Plane, 6> FrustumPlanesOf(const Mat4& viewProjection);

    void OnEnable() override;
    void OnDisable() override;

    THRONG_FIELDS(fieldOfView, nearClipPlane, farClipPlane, orthographic, orthographicSize, backgroundColor,
                  rect, depth, screenSize_)

private:
    Vec2 screenSize_{};
};

}  // namespace eng
