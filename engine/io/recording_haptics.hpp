// Haptics that write down what the game asked for: tests, the headless runner and desktops (which
// have nothing to vibrate).
#pragma once

#include <vector>

#include "engine/io/haptics.hpp"

namespace eng {

/// The two pulse strengths the game uses.
enum class HapticPulse { Light, Medium };

/// One call on the service.
struct HapticCall {
    enum class Kind { SetActive, LightImpact, MediumImpact };
    double time = 0;  ///< game time (`Time::time`) of the call, in seconds
    Kind kind = Kind::SetActive;
    bool active = false;  ///< SetActive: the new flag; a pulse: the service was active, so it was sent
};

/// Records every call, and separately the pulses actually sent.
class RecordingHaptics : public Haptics {
public:
    void SetActive(bool active) override;
    bool active() const override { return active_; }
    void LightImpact() override { Pulse(HapticCall::Kind::LightImpact, HapticPulse::Light); }
    void MediumImpact() override { Pulse(HapticCall::Kind::MediumImpact, HapticPulse::Medium); }

    /// Pulses sent while active, oldest first.
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    /// Every call, oldest first, including pulses dropped while inactive.
    const std::vector<HapticCall>& calls() const { return calls_; }
    /// Forgets pulses and calls (the active flag stays).
    void Clear();

private:
    void Pulse(HapticCall::Kind kind, HapticPulse pulse);

    bool active_ = true;
    std::vector<HapticPulse> pulses_;
    std::vector<HapticCall> calls_;
};

}  // namespace eng
