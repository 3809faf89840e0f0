/*
 * Resolves the current service on each call: the non-owning chosen pointer, or one shared
 * RecordingHaptics while that is null.
 */
#include "engine/io/haptics.hpp"

#include "engine/io/recording_haptics.hpp"

namespace eng {

namespace {
Haptics*& chosen() {
    static Haptics* haptics = nullptr;
    return haptics;
}
}  // namespace

Haptics& Haptics::Current() {
    static RecordingHaptics fallback;
    return chosen() ? *chosen() : fallback;
}

void Haptics::Use(Haptics* haptics) { chosen() = haptics; }

}  // namespace eng
