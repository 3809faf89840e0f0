// Short haptic pulses and the switch that enables them.
#pragma once

namespace eng {

/// The platform's haptics service. A pulse on a device without haptics does nothing.
class Haptics {
public:
    virtual ~Haptics() = default;

    /// Enables or disables every later pulse (active at start).
    virtual void SetActive(bool active) = 0;
    /// Pulses are sent.
    virtual bool active() const = 0;
    /// A short, weak tap, when active; returns at once.
    virtual void LightImpact() = 0;
    /// A short, stronger tap, when active; returns at once.
    virtual void MediumImpact() = 0;

    /// The service the game pulses: the installed services' one (engine/io/services.hpp).
    static Haptics& Current();
};

}  // namespace eng
