// Shared pieces of the scenario tests: whole headless games through app::Session, their reports
// read back as JSON, and the progress kept in a store file.
//
// Session drives process-wide state (time, random numbers, the store, input, telemetry), so
// sessions run one after another, never two at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.hpp"
#include "app/session.hpp"
#include "app/thumb.hpp"
#include "engine/io/key_value_store.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/services/coin_manager.hpp"

namespace scenario {

using Json = nlohmann::json;

/// A fresh folder for one test's store and report files, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// Headless options for games played by the seek bot.
app::AppOptions GameOptions(uint64_t seed, int games, const std::filesystem::path& store,
                            const std::filesystem::path& report, bool buy);

/// Frames allowed per game before a scenario counts as stuck: far longer than any game lasts.
inline constexpr int64_t kFramesPerGame = 60 * 60 * 20;

/// Runs frames until the session has finished or maxFrames ran; before each frame calls
/// beforeFrame (when set), which sees what the last frame left and may stop the run by returning
/// false. Returns whether the session finished.
bool Play(app::Session& session, int64_t maxFrames, const std::function<bool()>& beforeFrame = {});

/// Every line of a JSON Lines report; an unreadable or malformed line fails the calling test.
std::vector<Json> ReadReport(const std::filesystem::path& file);
/// The report's events of one name, in order.
std::vector<Json> Events(const std::vector<Json>& report, std::string_view name);
/// A file's bytes.
std::string ReadBytes(const std::filesystem::path& file);

/// Tells when a match has begun: the game scene's coin balance registers itself in the frame the
/// scene starts, the frame that reports "match_start", before any tap reaches the new scene.
class MatchWatch {
public:
    /// Call between frames: true once for each match begun since the last call.
    bool Started();
    int starts() const { return starts_; }

private:
    eng::Ref<game::CoinManager> seen_;
    int starts_ = 0;
};

/// The coins each place of the finish table pays, first place first.
inline constexpr int kCoinsByPlace[] = {50, 30, 20, 10, 5, 1};

/// What a player keeps from game to game, as the saved keys hold it.
struct Progress {
    int level = 0, coins = 0;
    int speedLevel = 0, speedPrice = 0;
    int unitLevel = 0, unitPrice = 0;
    bool operator==(const Progress&) const = default;
};
/// The progress in store, read through the game's saved keys.
Progress ReadProgress(const eng::KeyValueStore& store);
/// The progress in a store file, opened on its own (no session may be running).
Progress StoredProgress(const std::filesystem::path& file);
std::ostream& operator<<(std::ostream& os, const Progress& p);

/// A scripted player that loses on purpose: it taps the start and continue controls like a person
/// and in play holds the joystick towards the biggest rival crowd, never looking for food.
/// Drive it before each frame of a session whose own bot is "none".
class RecklessDriver {
public:
    void Drive(eng::Scene& scene);

private:
    eng::Button* NextControl(eng::Scene& scene);

    eng::Ref<eng::Button> start_, next_;  // found once per scene: a search costs a walk of the scene
    uint64_t nextLook_ = 0;
    app::Thumb thumb_;
};

}  // namespace scenario
