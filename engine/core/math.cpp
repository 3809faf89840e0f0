/*
 * Converts rotations between quaternions, Euler angles and directions, and does the slerp step for
 * rotations that are not close together. LookRotation builds three perpendicular axes for
 * FromBasis; eulerAngles goes the other way, reading matrix elements off the quaternion.
 */
#include "engine/core/math.hpp"

namespace eng {

namespace {
float Wrap360(float deg) {
    float r = Mathf::Repeat(deg, 360.0f);
    // Rounding can land a tiny negative angle on exactly 360.
    return r >= 360.0f ? 0.0f : r;
}

// The axes must be unit length, perpendicular and right-handed. Each branch solves first for a
// component that is well away from zero, since the others are divided by it: a half-turn about x
// has trace -1 and m00 = 1, so s = 4 and x = 1.
Quat FromBasis(Vec3 xAxis, Vec3 yAxis, Vec3 zAxis) {
    // Rotation matrix with the axes as columns, converted to a quaternion.
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // Matrix elements of R = Ry * Rx * Rz.
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin gives NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx), ey, ez;
    // 0.9999 is a pitch of about 89.2 degrees; beyond it both atan2 arguments for y and z shrink
    // towards zero.
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y), m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z), m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: z folds into y.
        float m20 = 2.0f * (q.x * q.z - q.w * q.y), m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = forward.normalized();
    if (z.sqrMagnitude() == 0.0f) return identity();
    Vec3 x = Vec3::Cross(up, z);
    if (x.sqrMagnitude() < 1e-12f) {
        // Looking along up: any perpendicular works, keep it stable.
        x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3::up() : Vec3::forward(), z);
    }
    x = x.normalized();
    Vec3 y = Vec3::Cross(z, x);
    return FromBasis(x, y, z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    float d = Vec3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite directions have no cross product to turn about, so any perpendicular axis serves;
    // for +x the first try is zero and up gives -z.
    if (d < -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross(Vec3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising (cross, 1 + dot) halves the angle without trigonometry: at 90 degrees both parts
    // are 1 and become 0.707, the sine and cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::SlerpWide(Quat a, Quat b, float t, float d) {
    // s must not be near zero; SlerpUnclamped only comes here with d in [0, 0.9995], which keeps
    // it above 0.03.
    float theta = std::acos(d), s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

}  // namespace eng
