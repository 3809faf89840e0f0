// One run of the game: the platform services, the scene with its physics, the report and the
// bot. Every front end drives it one frame at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/arena_observer.hpp"
#include "app/options.hpp"
#include "app/platform.hpp"
#include "app/report.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"

namespace app {

class Bot;

class Session {
public:
    /// Installs the platform's services and loads the first scene; check error() before running.
    Session(const AppOptions& options, Platform platform);
    ~Session();
    const std::string& error() const { return error_; }

    /// One frame of dt seconds; with a bot, the bot sets the input first.
    void Frame(float dt);
    eng::Scene& scene() { return scene_; }
    Report& report() { return report_; }
    const AppOptions& options() const { return options_; }
    /// Finishes the files the options asked for (report, WAV) and says which could not be written
    /// completely; empty when all were.
    std::string CloseOutputs();
    /// Whether the run has reached what the options asked for (frames, seconds or games).
    bool Finished() const;
    uint64_t frames() const { return frames_; }
    int gamesEnded() const { return gamesEnded_; }
    const ArenaObserver& observer() const { return observer_; }
    /// The sounds and pulses asked for since the last frame, which reported and forgot the rest.
    const eng::RecordingAudio& audio() const { return audio_; }
    const eng::RecordingHaptics& haptics() const { return haptics_; }

private:
    void ReportPlatformEvents();
    void OnSceneLoaded();
    void EndOverlongGame();
    void OnGameEvent(std::string_view event, const eng::TelemetryFields& fields);

    AppOptions options_;
    std::string error_;
    Platform platform_;
    eng::MemoryStore memoryStore_;  // where the platform keeps no store
    eng::RecordingAudio audio_;
    std::unique_ptr<eng::AudioDevice> teeAudio_;  // the report's device and the speakers
    eng::RecordingHaptics haptics_;
    Report report_;
    std::optional<eng::ServicesScope> services_;
    eng::Scene scene_;
    eng::PhysicsWorld physics_;
    std::unique_ptr<Bot> bot_;
    ArenaObserver observer_;
    struct GameEnd {
        bool win;
        int place, coins, level;
    };
    std::optional<GameEnd> lastEnd_;  // the arena phase's outcome, until the game is over
    int sceneSeen_ = -1;
    int gamesEnded_ = 0;
    double gameStartedAt_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace app
