// The animation state a body's renderer reads: named boolean parameters set by game logic, a
// playback speed and a looping phase. The renderer turns them into procedural motion (walk
// cycles, turns, the multiply squash); a disabled animator holds its pose.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {

class Animator : public Component {
public:
    /// Which authored motion set the renderer plays for this body (for example "unit", "giant").
    std::string controller;
    /// Seconds one loop of the motion lasts at speed 1.
    float cycleLength = 1;
    /// Playback speed multiplier; 0 holds the phase.
    float speed = 1;

    /// Sets a boolean parameter, creating it on first use.
    void SetBool(const std::string& name, bool value);
    /// The parameter's value; false for a parameter never set.
    bool GetBool(const std::string& name) const;
    /// Every parameter set so far, in the order of first use.
    const std::vector<std::pair<std::string, bool>>& parameters() const { return params_; }

    /// Phase of the current loop in [0, 1); advances by speed / cycleLength per second while enabled.
    float normalizedTime() const { return phase_; }

    void Update() override;

    THRONG_FIELDS(controller, cycleLength)

private:
    std::vector<std::pair<std::string, bool>> params_;  // a few per body: a list beats a map
    float phase_ = 0;
};

}  // namespace eng
