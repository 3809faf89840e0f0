// Tweens: animate a property from its value at creation to a target over a time, by
// themselves, with an optional completion. Killed per target; a tween whose target is gone
// ends silently.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"

namespace eng {

class Transform;

enum class Ease { Default, Linear, OutQuad, InOutQuad };
/// Maps linear progress t in [0, 1] through the ease curve.
float Evaluate(Ease e, float t);

using TweenValue = std::array<float, 4>;

struct Tween {
    enum class Kind { Position, LocalPosition, Jump, Rotation, LocalRotation, Scale, Custom };
    Kind kind = Kind::Custom;
    Handle target;  // what the tween animates; also what Kill matches
    TweenValue from{}, to{};
    Quat fromRot{}, toRot{};
    float duration = 0, elapsed = 0, jumpPower = 0;
    Ease ease = Ease::Default;
    std::function<void(const TweenValue&)> apply;  // Custom only
    std::function<void()> onComplete;
    bool killed = false;

    Tween& OnComplete(std::function<void()> f) {
        onComplete = std::move(f);
        return *this;
    }
    Tween& SetEase(Ease e) {
        ease = e;
        return *this;
    }
};

class Tweens {
public:
    /// The ease used by tweens that don't choose one.
    Ease defaultEase = Ease::OutQuad;

    Tween& Move(Transform* t, Vec3 to, float duration);
    Tween& LocalMove(Transform* t, Vec3 to, float duration);
    /// One hop to a world position, peaking power above the straight line.
    Tween& Jump(Transform* t, Vec3 to, float power, float duration);
    /// Shortest-path rotation to the given Euler angles (degrees).
    Tween& Rotate(Transform* t, Vec3 euler, float duration);
    Tween& LocalRotate(Transform* t, Vec3 euler, float duration);
    Tween& Scale(Transform* t, Vec3 to, float duration);
    Tween& Scale(Transform* t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
    /// Generic tween of up to four floats; apply receives the eased value each frame.
    Tween& To(Object* target, TweenValue from, TweenValue to, float duration,
              std::function<void(const TweenValue&)> apply);

    /// Ends every tween of target; with complete, it jumps to its end and calls its completion.
    int Kill(const Object* target, bool complete = false);
    /// Advances every tween by dt; completions run after the value reaches its end.
    void Advance(float dt);
    size_t activeCount() const;

private:
    Tween& Add(Tween::Kind kind, Handle target, float duration);
    void ApplyValue(Tween& tw, float eased);
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> spare_;
};

}  // namespace eng
