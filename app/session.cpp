#include "app/session.hpp"

#include "app/bot.hpp"
#ifndef __EMSCRIPTEN__
#include "engine/backends/openal/openal_audio.hpp"
#include "engine/backends/sqlite/sqlite_store.hpp"
#endif
#include "engine/io/tee_audio.hpp"
#include "app/scenes.hpp"
#include "engine/core/random.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace app {

namespace {
constexpr float kLevelOneSpeed = 9;
constexpr int kWavRate = 44100;
}  // namespace

Session::Session(const AppOptions& options)
    : options_(options), report_(options.report), physics_(scene_) {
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
    eng::Prefs::Use(store_.get());
    OpenAudio();
    eng::Haptics::Use(&haptics_);
    report_.ListenToTelemetry();
    scene_.SetPhysics(&physics_);
    bot_ = MakeBot(options.bot);
    RegisterScenes(scene_, options_);
    scene_.LoadSceneNow(FirstScene());
}

// The report always hears what was played; --audio-out also renders it, in game time, to a WAV.
void Session::OpenAudio() {
    eng::AudioDevice::Use(&audio_);
#ifndef __EMSCRIPTEN__
    if (options_.audioOut.empty()) return;
    fileAudio_ = eng::OpenAlAudio::OpenLoopback(kWavRate, options_.audioOut);
    teeAudio_ = std::make_unique<eng::TeeAudio>(audio_, *fileAudio_);
    eng::AudioDevice::Use(teeAudio_.get());
#endif
}

Session::~Session() {
#ifndef __EMSCRIPTEN__
    if (fileAudio_) fileAudio_->Close();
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
    if (fileAudio_) fileAudio_->RenderFrame(dt);
#endif
    if (!matchStarted_) StartMatch();
    observer_.Observe(scene_, report_);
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
        report_.Write("haptic", {{"pulse", std::string(pulses[hapticsSeen_] == eng::HapticPulse::Light ? "light" : "medium")}});
}

// Until the start panel exists, the runner starts the match once the crowds have started, as
// the match controller will: the player's crowd takes the level-1 speed, its roster fills its
// pool and every crowd may multiply.
void Session::StartMatch() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return;
    matchStarted_ = true;
    for (auto& roster : gm->playerParentCsList) {
        if (!roster || !roster->_crowdControl) continue;
        if (roster->gameObject()->CompareTag("MainUnits")) {
            roster->_crowdControl->SetUnitSpeed(kLevelOneSpeed);
            roster->SetAllUnits();
        }
        roster->_crowdControl->StartGame();
        if (auto* ai = roster->_crowdControl->GetComponent<game::AICrowdMovement>()) ai->_isStopped = false;
    }
    report_.Write("match_start", {});
}

bool Session::Finished() const {
    if (options_.frames > 0) return frames_ >= static_cast<uint64_t>(options_.frames);
    double seconds = options_.seconds > 0 ? options_.seconds : 30.0;
    return eng::Time::time + 1e-9 >= seconds;
}

}  // namespace app
