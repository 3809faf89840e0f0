/*
 * Logs service calls with the game time, and keeps a second list of just the pulses that passed
 * the active flag.
 */
#include "engine/io/recording_haptics.hpp"

#include "engine/flow/time.hpp"

namespace eng {

void RecordingHaptics::SetActive(bool active) {
    active_ = active;
    calls_.push_back({Time::time, HapticCall::Kind::SetActive, active});
}

void RecordingHaptics::Pulse(HapticCall::Kind kind, HapticPulse pulse) {
    // Logged before the flag is tested, so a dropped pulse still shows up here.
    calls_.push_back({Time::time, kind, active_});
    if (active_) pulses_.push_back(pulse);
}

void RecordingHaptics::Clear() {
    pulses_.clear();
    calls_.clear();
}

}  // namespace eng
