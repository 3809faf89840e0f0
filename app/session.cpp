#include "app/session.hpp"

#include <cstdio>

#include "app/bot.hpp"
#include "app/scenes.hpp"
#include "engine/core/random.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/tee_audio.hpp"
#include "game/match/scene_indices.hpp"
#include "game/services/saved_keys.hpp"

namespace app {

namespace {
// A store where no game scene ever started and no level was written is fresh: the level is
// written there, durably.
bool StartAtLevel(eng::KeyValueStore& store, int level) {
    if (store.HasKey(game::keys::kPlayCount) || store.HasKey(game::keys::kLevel)) return false;
    store.SetInt(game::keys::kLevel, level);
    store.Flush();
    return true;
}

// The stored type must match T exactly: a "place" held as a double is passed over and the fallback
// comes back, with no conversion.
template <class T>
T Field(const eng::TelemetryFields& fields, const std::string& key, T fallback) {
    for (auto& [k, v] : fields)
        if (k == key)
            if (auto* p = std::get_if<T>(&v)) return *p;
    return fallback;
}
}  // namespace

Session::Session(const AppOptions& options, Platform platform)
    : options_(options), platform_(std::move(platform)), report_(options.report), physics_(scene_) {
    if (!report_.ok()) {
        error_ = "cannot write the report file " + options.report;
        return;
    }
    if (!platform_.error.empty()) {
        error_ = platform_.error;
        return;
    }
    report_.Forward(platform_.events);
    eng::Random::InitState(options.seed);
    // The report always hears what was played; the platform's speakers play it too.
    eng::AudioDevice* audio = &audio_;
    if (platform_.speakers) {
        teeAudio_ = std::make_unique<eng::TeeAudio>(audio_, *platform_.speakers);
        audio = teeAudio_.get();
    }
    eng::KeyValueStore& store = platform_.store ? *platform_.store : memoryStore_;
    if (options.level > 0 && !StartAtLevel(store, options.level)) {
        error_ = "--level needs a fresh store, and " + options.store + " already holds progress";
        return;
    }
    eng::Services services;
    services.store = &store;
    services.audio = audio;
    services.haptics = &haptics_;
    services.screen = {static_cast<float>(options.width), static_cast<float>(options.height)};
    services.telemetry = [this](std::string_view event, const eng::TelemetryFields& fields) {
        report_.Write(event, fields);
        OnGameEvent(event, fields);
    };
    services_.emplace(std::move(services));
    scene_.SetPhysics(&physics_);
    bot_ = MakeBot(options);
    RegisterScenes(scene_, options_);
    scene_.LoadSceneNow(FirstScene());
}

std::string Session::CloseOutputs() {
    std::string failed;
    if (!report_.ok()) failed = "the report file " + options_.report + " could not be written completely";
    if (platform_.close)
        if (std::string more = platform_.close(); !more.empty())
            failed += (failed.empty() ? "" : "; ") + more;
    return failed;
}

// Members go in reverse: the scene first, while the services it may reach on its way out are
// still installed.
Session::~Session() = default;

void Session::Frame(float dt) {
    if (bot_) bot_->Drive(scene_);
    scene_.Frame(dt);
    ++frames_;
    if (platform_.frameDone) platform_.frameDone(dt);
    if (scene_.activeSceneIndex() != sceneSeen_) OnSceneLoaded();
    if (options_.headless && eng::Time::time - gameStartedAt_ > options_.gameLimit) EndOverlongGame();
    observer_.Observe(report_, lastEnd_.has_value() || scene_.activeSceneIndex() != game::kGameScene);
    ReportPlatformEvents();
}

// What was reported is forgotten: kept, the records of a long run would grow without end.
void Session::ReportPlatformEvents() {
    for (const eng::AudioRequest& r : audio_.requests())
        report_.Write("sound", {{"source", r.source}, {"clip", r.clip}, {"muted", r.muted}});
    audio_.ClearRequests();
    for (const eng::HapticPulse pulse : haptics_.pulses()) {
        const bool light = pulse == eng::HapticPulse::Light;
        report_.Write("haptic", {{"pulse", std::string(light ? "light" : "medium")}});
        if (!platform_.vibrator) continue;
        if (light)
            platform_.vibrator->LightImpact();
        else
            platform_.vibrator->MediumImpact();
    }
    haptics_.Clear();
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
    // Games take precedence over frames, and frames over seconds; with none of them set the run
    // lasts 30 game seconds.
    if (options_.games > 0) return gamesEnded_ >= options_.games;
    if (options_.frames > 0) return frames_ >= static_cast<uint64_t>(options_.frames);
    double seconds = options_.seconds > 0 ? options_.seconds : 30.0;
    // The tolerance absorbs rounding in the summed frame times: 29.9999999995 counts as 30.
    return eng::Time::time + 1e-9 >= seconds;
}

}  // namespace app
