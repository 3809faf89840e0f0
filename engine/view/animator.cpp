/*
 * Stores named flags in a list searched by name and advances a looping phase with the frame time.
 */
#include "engine/view/animator.hpp"

#include "engine/core/math.hpp"
#include "engine/flow/time.hpp"

namespace eng {

void Animator::SetBool(const std::string& name, bool value) {
    for (auto& p : params_)
        if (p.first == name) {
            p.second = value;
            return;
        }
    params_.emplace_back(name, value);
}

bool Animator::GetBool(const std::string& name) const {
    for (const auto& p : params_)
        if (p.first == name) return p.second;
    return false;
}

void Animator::Update() {
    // A cycle length of zero or less holds the phase and avoids dividing by zero.
    if (cycleLength > 0) phase_ = Mathf::Repeat(phase_ + Time::deltaTime * speed / cycleLength, 1.0f);
}

}  // namespace eng
