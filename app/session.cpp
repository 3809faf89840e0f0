#include "app/session.hpp"

#include "app/bot.hpp"
#ifndef __EMSCRIPTEN__
#include "engine/backends/openal/openal_audio.hpp"
#include "engine/backends/sqlite/data_folder.hpp"
#include "engine/backends/sqlite/sqlite_store.hpp"
#endif
#include <cstdio>

#include "app/scenes.hpp"
#include "content/scenes.hpp"
#include "engine/core/random.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/tee_audio.hpp"
#include "game/services/saved_keys.hpp"

namespace app {

namespace {
constexpr int kWavRate = 44100;

// A store where no game scene ever started and no level was written is fresh: the level is
// written there, durably.
bool StartAtLevel(eng::KeyValueStore& store, int level) {
    if (store.HasKey(game::keys::kPlayCount) || store.HasKey(game::keys::kLevel)) return false;
    store.SetInt(game::keys::kLevel, level);
    store.Flush();
    return true;
}

template <class T>
T Field(const eng::TelemetryFields& fields, const std::string& key, T fallback) {
    for (auto& [k, v] : fields)
        if (k == key)
            if (auto* p = std::get_if<T>(&v)) return *p;
    return fallback;
}
}  // namespace

Session::Session(const AppOptions& options) : options_(options), report_(options.report), physics_(scene_) {
    if (!report_.ok()) {
        error_ = "cannot write the report file " + options.report;
        return;
    }
    eng::Time::time = 0;
    eng::Time::frameCount = 0;
    eng::Random::InitState(options.seed);
    eng::Input::Reset();
    eng::Input::SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
#ifndef __EMSCRIPTEN__
    if (!options.store.empty()) store_ = std::make_unique<eng::SqliteStore>(options.store);
#endif
    if (!store_) store_ = std::make_unique<eng::MemoryStore>();
    if (options.level > 0 && !StartAtLevel(*store_, options.level)) {
        error_ = "--level needs a fresh store, and " + options.store + " already holds progress";
        return;
    }
    eng::Prefs::Use(store_.get());
    OpenAudio();
    if (!error_.empty()) return;
    eng::Haptics::Use(&haptics_);
#ifndef __EMSCRIPTEN__
    // The window keeps the publisher's calls in an analytics log that outlives the run.
    if (!options.headless && options.screenshot.empty())
        analytics_ = std::make_unique<Report>((eng::DataFolder() / "analytics.jsonl").string(), true);
#endif
    eng::Telemetry::Listen([this](std::string_view event, const eng::TelemetryFields& fields) {
        report_.Write(event, fields);
        if (analytics_ && event.rfind("publisher_", 0) == 0) analytics_->Write(event, fields);
        OnGameEvent(event, fields);
    });
    scene_.SetPhysics(&physics_);
    bot_ = MakeBot(options);
    RegisterScenes(scene_, options_);
    scene_.LoadSceneNow(FirstScene());
}

// The report always hears what was played; the window also plays it on the speakers, and
// --audio-out renders it, in game time, to a WAV.
void Session::OpenAudio() {
    eng::AudioDevice::Use(&audio_);
#ifndef __EMSCRIPTEN__
    if (!options_.audioOut.empty()) {
        output_ = eng::OpenAlAudio::OpenLoopback(kWavRate, options_.audioOut);
        if (!output_->writingWav()) error_ = "cannot write the sound file " + options_.audioOut;
    } else if (!options_.headless && options_.screenshot.empty()) {
        output_ = eng::OpenAlAudio::Open();
    }
    if (!output_) return;
    teeAudio_ = std::make_unique<eng::TeeAudio>(audio_, *output_);
    eng::AudioDevice::Use(teeAudio_.get());
#endif
}

std::string Session::CloseOutputs() {
    std::string failed;
    if (!report_.ok()) failed = "the report file " + options_.report + " could not be written completely";
#ifndef __EMSCRIPTEN__
    if (output_ && !output_->Close() && !options_.audioOut.empty())
        failed += (failed.empty() ? "the sound file " : "; the sound file ") + options_.audioOut +
                  " could not be written completely";
#endif
    return failed;
}

Session::~Session() {
#ifndef __EMSCRIPTEN__
    if (output_) output_->Close();
#endif
    eng::Telemetry::Listen(nullptr);
    eng::Prefs::Use(nullptr);
    eng::AudioDevice::Use(nullptr);
    eng::Haptics::Use(nullptr);
}

void Session::Frame(float dt) {
    if (bot_) bot_->Drive(scene_);
    scene_.Frame(dt);
    ++frames_;
#ifndef __EMSCRIPTEN__
    // A loopback device renders exactly this frame's time; a live device ignores the call.
    if (output_) output_->RenderFrame(dt);
#endif
    if (scene_.activeSceneIndex() != sceneSeen_) OnSceneLoaded();
    if (options_.headless && eng::Time::time - gameStartedAt_ > options_.gameLimit) EndOverlongGame();
    observer_.Observe(report_, lastEnd_.has_value() || scene_.activeSceneIndex() != content::kGameScene);
    ReportPlatformEvents();
}

void Session::ReportPlatformEvents() {
    const auto& sounds = audio_.requests();
    for (; audioSeen_ < sounds.size(); ++audioSeen_) {
        const auto& r = sounds[audioSeen_];
        report_.Write("sound", {{"source", r.source}, {"clip", r.clip}, {"muted", r.muted}});
    }
    const auto& pulses = haptics_.pulses();
    for (; hapticsSeen_ < pulses.size(); ++hapticsSeen_)
        report_.Write(
            "haptic",
            {{"pulse", std::string(pulses[hapticsSeen_] == eng::HapticPulse::Light ? "light" : "medium")}});
}

// A game ends when its arena phase has ended and the loading screen comes back.
void Session::OnSceneLoaded() {
    sceneSeen_ = scene_.activeSceneIndex();
    report_.Write("scene_loaded", {{"index", sceneSeen_}});
    if (sceneSeen_ != FirstScene() || !lastEnd_) return;
    ++gamesEnded_;
    const GameEnd& g = *lastEnd_;
    double length = eng::Time::time - gameStartedAt_;
    report_.Write("game_end", {{"game", gamesEnded_},
                               {"win", g.win},
                               {"place", g.place},
                               {"coins", g.coins},
                               {"level", g.level},
                               {"seconds", length}});
    std::printf("game %d: %s, place %d, +%d coins, level %d, %.1f s\n", gamesEnded_, g.win ? "win" : "loss",
                g.place, g.coins, g.level, length);
    std::fflush(stdout);
    lastEnd_.reset();
    gameStartedAt_ = eng::Time::time;
}

// A bot that can no longer end its game must not hang the run: the game ends here, and the next
// one starts from the loading screen with whatever the store holds.
void Session::EndOverlongGame() {
    ++gamesEnded_;
    const double length = eng::Time::time - gameStartedAt_;
    report_.Write("game_timeout", {{"game", gamesEnded_}, {"seconds", length}});
    std::printf("game %d: no end within %.0f s of game time; the runner ended it\n", gamesEnded_,
                options_.gameLimit);
    std::fflush(stdout);
    lastEnd_.reset();
    gameStartedAt_ = eng::Time::time;
    scene_.LoadSceneNow(FirstScene());
}

void Session::OnGameEvent(std::string_view event, const eng::TelemetryFields& fields) {
    if (event != "match_end") return;
    lastEnd_ = GameEnd{Field<bool>(fields, "win", false), Field<int>(fields, "place", 0),
                       Field<int>(fields, "coins", 0), Field<int>(fields, "level", 0)};
}

bool Session::Finished() const {
    if (options_.games > 0) return gamesEnded_ >= options_.games;
    if (options_.frames > 0) return frames_ >= static_cast<uint64_t>(options_.frames);
    double seconds = options_.seconds > 0 ? options_.seconds : 30.0;
    return eng::Time::time + 1e-9 >= seconds;
}

}  // namespace app
