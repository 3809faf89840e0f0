// What a front end (the desktop window, the browser page, the headless runner) plugs into a
// session, and the entry point each front end's file defines.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/report.hpp"
#include "engine/io/audio.hpp"
#include "engine/io/haptics.hpp"
#include "engine/io/key_value_store.hpp"

namespace app {

struct Platform {
    /// Where progress is kept; null: in memory for the run.
    std::unique_ptr<eng::KeyValueStore> store;
    /// Plays every sound the report hears; null: silence.
    std::unique_ptr<eng::AudioDevice> speakers;
    /// Sends every pulse the report hears; null: nothing vibrates.
    std::unique_ptr<eng::Haptics> vibrator;
    /// Reads every report event too.
    Report::Sink events;
    /// Runs after each frame with its length in seconds.
    std::function<void(float dt)> frameDone;
    /// Finishes what the platform writes; says what could not be written completely, or empty.
    std::function<std::string()> close;
    /// Why the platform cannot run as the options ask (e.g. a sound file it cannot write).
    std::string error;
};

/// The platform of a headless run on this build (the runner, the scenario tests).
Platform HeadlessPlatform(const AppOptions& options);

/// Runs the game on this program's front end; returns the exit code.
int RunFrontEnd(const AppOptions& options);

}  // namespace app
