#include "engine/render/body_pose.hpp"

#include <cmath>
#include <string_view>

namespace eng {

namespace {
constexpr float kStride = 0.65f;   // limb swing amplitude, radians
constexpr float kWalkBob = 0.07f;  // lift at mid-stride
constexpr float kBreath = 0.012f;  // idle rise and fall
constexpr float kLean = 11.0f;     // degrees into a turn
constexpr float kSquash = 0.22f;   // multiply pulse amplitude
constexpr float kJumpStretch = 0.14f;
}  // namespace

Affine BodyPose::matrix() const {
    // The body leans about its feet, so it tips instead of sliding sideways. Bodies face +z, so
    // their right side is +x: a lean to the right turns negatively about +z.
    return Affine::TRS({0, bob, 0}, Quat::AngleAxis(-lean, Vec3::forward()), scale);
}

BodyPose PoseFor(const Animator& animator) {
    // Names compared as views: their lengths first, then a fixed-size compare, and no strlen.
    using namespace std::string_view_literals;
    bool walk = animator.controller == "walk"sv, right = false, left = false, multiply = false, jump = false;
    for (const auto& [name, on] : animator.parameters()) {
        if (!on) continue;
        if (name == "Walk"sv || name == "Run"sv)
            walk = true;
        else if (name == "Sag"sv)
            right = true;
        else if (name == "Cep"sv)
            left = true;
        else if (name == "Multiply"sv)
            multiply = true;
        else if (name == "Jump"sv)
            jump = true;
    }
    const float angle = 2.0f * Mathf::PI * animator.normalizedTime();
    BodyPose pose;
    if (multiply) {
        // Two pulses per loop; the volume stays about the same.
        float y = 1.0f + kSquash * std::sin(2.0f * angle);
        float side = 1.0f / std::sqrt(y);
        pose.scale = {side, y, side};
        return pose;
    }
    if (jump) {
        pose.scale = {1.0f - kJumpStretch * 0.5f, 1.0f + kJumpStretch, 1.0f - kJumpStretch * 0.5f};
        return pose;
    }
    if (walk) {
        pose.limbSwing = kStride * std::sin(angle);
        pose.bob = kWalkBob * std::fabs(std::sin(angle));
    } else {
        pose.bob = kBreath * (0.5f + 0.5f * std::sin(angle));
    }
    if (right != left) pose.lean = right ? kLean : -kLean;
    return pose;
}

}  // namespace eng
