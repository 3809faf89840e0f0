// The platform services the game reaches through Prefs, AudioDevice, Haptics, Input, Time and
// Telemetry, installed together for one run (a session, a test) by one scoped guard.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/audio.hpp"
#include "engine/io/haptics.hpp"
#include "engine/io/key_value_store.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"

namespace eng {

/// What a run plays on. Every pointer stays owned by the caller and must outlive the scope.
struct Services {
    /// Where progress is kept; null: an in-memory store of the scope's own.
    KeyValueStore* store = nullptr;
    /// Where sound goes; null: a recording device of the scope's own.
    AudioDevice* audio = nullptr;
    /// Where pulses go; null: recording haptics of the scope's own.
    Haptics* haptics = nullptr;
    /// Hears every telemetry event; empty: nobody does.
    Telemetry::Listener telemetry = nullptr;
    /// The screen size input starts with, in pixels.
    Vec2 screen{540, 960};
};

/// Installs services for its lifetime. Input and the clock start fresh (no pointer, no keys,
/// time 0) on entry and again on exit, when the services of the scope outside come back.
/// Main loop only; scopes nest.
class ServicesScope {
public:
    explicit ServicesScope(Services services = {});
    ~ServicesScope();
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

    KeyValueStore& store() { return services_.store ? *services_.store : ownStore_; }
    AudioDevice& audio() { return services_.audio ? *services_.audio : ownAudio_; }
    Haptics& haptics() { return services_.haptics ? *services_.haptics : ownHaptics_; }

    /// The innermost scope, or null outside every scope.
    static ServicesScope* current();

private:
    Services services_;
    MemoryStore ownStore_;
    RecordingAudio ownAudio_;
    RecordingHaptics ownHaptics_;
    ServicesScope* outer_;
};

}  // namespace eng
