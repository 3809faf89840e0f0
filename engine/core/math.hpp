// Vectors, quaternions and scalar helpers. Conventions: y up, +z forward, +x right;
// angles in degrees at the API, yaw about y; Euler angles apply z, then x, then y.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float MaxValue = std::numeric_limits<float>::max();

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Moves current towards target by at most maxDelta, never overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Wraps t into [0, length).
inline float Repeat(float t, float length) {
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : r;
}
/// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace Mathf

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vec2{};
    }
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
        Vec2 d = target - cur;
        float m = d.magnitude();
        return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
    }
    static Vec2 ClampMagnitude(Vec2 v, float max) {
        float m = v.magnitude();
        return m > max ? v / m * max : v;
    }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vec3{};
    }

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    /// Interpolation with t clamped to [0, 1].
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    /// Moves cur towards target by at most maxDelta, never overshooting.
    static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
        Vec3 d = target - cur;
        float m = d.magnitude();
        return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
    }
    static Vec3 ClampMagnitude(Vec3 v, float max) {
        float m = v.magnitude();
        return m > max ? v / m * max : v;
    }
    /// Unsigned angle between two directions, in degrees.
    static float Angle(Vec3 a, Vec3 b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle from a to b in degrees, signed by the side of axis.
    static float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
        float ang = Angle(a, b);
        return Dot(axis, Cross(a, b)) < 0.0f ? -ang : ang;
    }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    // Compares components, so q and -q differ here although they rotate alike; Angle treats them
    // as equal.
    constexpr bool operator==(const Quat&) const = default;

    /// Composition: (a * b) rotates by b first, then by a.
    constexpr Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    /// Rotates a vector.
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    Quat normalized() const {
        float m = std::sqrt(Dot(*this, *this));
        return m < 1e-8f ? identity() : Quat{x / m, y / m, z / m, w / m};
    }
    static Quat Inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static Quat AngleAxis(float degrees, Vec3 axis) {
        Vec3 a = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// Rotation by z degrees about z, then x about x, then y about y.
    static Quat Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vec3::up()) * AngleAxis(ex, Vec3::right()) * AngleAxis(ez, Vec3::forward());
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    /// The Euler angles of this rotation, each in [0, 360).
    Vec3 eulerAngles() const;
    /// Rotation whose +z looks along forward with +y as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat FromToRotation(Vec3 from, Vec3 to);
    /// Angle between two rotations in degrees.
    static float Angle(Quat a, Quat b) {
        float d = std::fabs(Dot(a.normalized(), b.normalized()));
        return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Quat SlerpUnclamped(Quat a, Quat b, float t) {
        float d = Dot(a, b);
        if (d < 0.0f) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // Close rotations (a unit turning a little each frame) interpolate linearly.
        return d > 0.9995f ? Nlerp(a, b, t) : SlerpWide(a, b, t, d);
    }
    /// Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quat Nlerp(Quat a, Quat b, float t) {
        t = Mathf::Clamp01(t);
        if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .normalized();
    }
    /// Slerp of a and b on the same side, with d their dot product.
    static Quat SlerpWide(Quat a, Quat b, float t, float d);
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
        float ang = Angle(from, to);
        return ang == 0.0f ? to : SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / ang));
    }
};

// Four float channels, nominally 0 to 1 but never clamped here; the default is opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    /// Colour from 0..255 channels.
    static constexpr Color Rgb(int r, int g, int b, int a = 255) {
        // Rgb(255, 128, 0) gives about (1, 0.502, 0, 1). Integers outside 0 to 255 give channels
        // outside 0 to 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Blends alpha like the other channels, without premultiplying. As clear() is black, white
    // halfway to clear is (0.5, 0.5, 0.5, 0.5), darker as well as fainter.
    static Color Lerp(Color p, Color q, float t) {
        t = Mathf::Clamp01(t);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

}  // namespace eng
