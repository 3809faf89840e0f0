// 4x4 float matrices for cameras and the renderer, column-major (m[column * 4 + row]) so they
// upload to GL as they are. Points are columns: (A * B) * p applies B first.
//
// View space follows OpenGL: the camera looks down -z. The world is y up with the camera
// looking along its own +z, so a view matrix flips z (and with it the winding of triangles).
#pragma once

#include "engine/core/math.hpp"

namespace eng {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    bool operator==(const Mat4&) const = default;

    static Mat4 Identity() { return {}; }
    static Mat4 Translate(Vec3 t);
    static Mat4 Rotate(Quat q);
    static Mat4 Scale(Vec3 s);
    /// Translation * rotation * scale: the local-to-world matrix of a pose.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    /// OpenGL perspective (clip z in [-w, w]); fovYDeg is the vertical field of view in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    /// OpenGL orthographic projection of the view-space box [left, right] x [bottom, top],
    /// depth zNear..zFar in front of the camera.
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// World-to-view matrix of a camera at position with rotation (it looks along rotation's +z).
    static Mat4 View(Vec3 position, Quat rotation);
    /// World-to-view matrix of a camera at eye looking at target.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());

    /// General inverse; the identity when the matrix is singular.
    static Mat4 Inverse(const Mat4& a);
    Mat4 inverse() const { return Inverse(*this); }
    Mat4 transposed() const;

    Mat4 operator*(const Mat4& b) const;
    /// Transforms a point, dividing by w (so projections give normalised device coordinates).
    Vec3 MultiplyPoint(Vec3 p) const;
    /// Transforms a point by the affine part only (no w divide).
    Vec3 MultiplyPoint3x4(Vec3 p) const;
    /// Transforms a direction: rotation and scale, no translation.
    Vec3 MultiplyVector(Vec3 v) const;
};

}  // namespace eng
