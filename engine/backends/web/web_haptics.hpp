// Haptics in the browser: the light and medium pulses as short vibrations where the browser can
// vibrate (most Android browsers); elsewhere a pulse does nothing.
#pragma once

#include "engine/io/haptics.hpp"

namespace eng {

class WebHaptics : public Haptics {
public:
    /// Vibration lengths of the two pulses, in milliseconds.
    static constexpr int kLightMs = 10, kMediumMs = 25;

    void SetActive(bool active) override { active_ = active; }
    bool active() const override { return active_; }
    void LightImpact() override { Pulse(kLightMs); }
    void MediumImpact() override { Pulse(kMediumMs); }

private:
    void Pulse(int ms);

    bool active_ = true;
};

}  // namespace eng
