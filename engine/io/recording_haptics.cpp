#include "engine/io/recording_haptics.hpp"

#include "engine/flow/time.hpp"

namespace eng {

void RecordingHaptics::SetActive(bool active) {
    _active = active;
    _calls.push_back({Time::time, HapticCall::Kind::SetActive, active});
}

void RecordingHaptics::Pulse(HapticCall::Kind kind, HapticPulse pulse) {
    _calls.push_back({Time::time, kind, _active});
    if (_active) _pulses.push_back(pulse);
}

void RecordingHaptics::Clear() {
    _pulses.clear();
    _calls.clear();
}

}  // namespace eng
