/*
 * Sets up headless game sessions on scratch files, steps them frame by frame and reads back what
 * they leave in the report and the store. A test builds options on a temporary folder, lets the
 * play loop run with an optional callback before each frame, and checks the parsed events and the
 * saved progress afterwards. That callback is where match starts are noticed and where the
 * reckless driver, which stands in for the bot, taps buttons or steers.
 */
#include "tests/scenarios/scenario.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/services/saved_keys.hpp"

namespace scenario {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "throng-scenario-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot make a scratch folder";
    // On failure the path falls back to the shared temp folder, which the destructor recognises
    // and must not delete.
    path_ = made ? fs::path(made) : fs::temp_directory_path();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (path_ != fs::temp_directory_path()) fs::remove_all(path_, ignored);
}

app::AppOptions GameOptions(uint64_t seed, int games, const fs::path& store, const fs::path& report,
                            bool buy) {
    app::AppOptions o;
    o.headless = true;
    o.quiet = true;
    o.bot = "seek";
    o.buy = buy;
    o.seed = seed;
    o.games = games;
    o.store = store.string();
    o.report = report.string();
    return o;
}

// A false from the callback stops the loop before the next frame, leaving the session as it stood
// for the caller to inspect.
bool Play(app::Session& session, int64_t maxFrames, const std::function<bool()>& beforeFrame) {
    const float dt = static_cast<float>(session.options().frameTime);
    for (int64_t i = 0; i < maxFrames && !session.Finished(); ++i) {
        if (beforeFrame && !beforeFrame()) return false;
        session.Frame(dt);
    }
    // Asked again after the loop, so a session that finishes on the very last allowed frame still
    // counts as finished.
    return session.Finished();
}

// A match start is a coin manager instance not seen before, so this is true once per instance; it
// needs calling every frame, or an instance replaced between calls goes uncounted.
bool MatchWatch::Started() {
    const eng::Ref<game::CoinManager>& now = game::CoinManager::instance;
    if (!now || now == seen_) return false;
    seen_ = now;
    ++starts_;
    return true;
}

std::vector<Json> ReadReport(const fs::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    EXPECT_TRUE(in) << "no report at " << file;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // With exceptions off, a bad line comes back discarded: it fails the test, yet the lines
        // after it are still read.
        Json j = Json::parse(line, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << file << ":" << n << " is not JSON: " << line;
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

std::vector<Json> Events(const std::vector<Json>& report, std::string_view name) {
    std::vector<Json> out;
    for (const Json& j : report)
        if (j.value("event", "") == name) out.push_back(j);
    return out;
}

// A file that cannot be opened reads as an empty string, without failing the test here.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Progress ReadProgress(const eng::KeyValueStore& store) {
    namespace keys = game::keys;
    Progress p;
    p.level = store.GetInt(keys::kLevel, keys::kLevelDefault);
    p.coins = store.GetInt(keys::kCoins);
    p.speedLevel = store.GetInt(keys::kSpeedCount);
    p.speedPrice = store.GetInt(keys::kSpeed);
    p.unitLevel = store.GetInt(keys::kUnitCount);
    p.unitPrice = store.GetInt(keys::kAddUnit);
    return p;
}

Progress StoredProgress(const fs::path& file) {
    eng::SqliteStore store(file);
    EXPECT_TRUE(store.persistent()) << file;
    return ReadProgress(store);
}

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    return os << "{level " << p.level << ", coins " << p.coins << ", speed level " << p.speedLevel << " at "
              << p.speedPrice << ", units level " << p.unitLevel << " at " << p.unitPrice << "}";
}

namespace {

// Shown, interactable and not faded out (panels fade in from nothing and take no taps then).
eng::Button* Tappable(const eng::Ref<eng::Button>& b) {
    // Exactly half faded still counts as hidden, since the alpha must exceed 0.5.
    if (!b || !b->gameObject()->activeInHierarchy() || !b->IsInteractable()) return nullptr;
    return eng::CanvasGroup::GroupAlpha(*b->gameObject()) > 0.5f ? b.get() : nullptr;
}

// Towards the rival with the most units, flat on the ground; zero without a match running.
eng::Vec2 TowardsBiggest() {
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm) return {};
    game::CrowdControl* me = nullptr;
    game::CrowdControl* biggest = nullptr;
    for (auto& roster : gm->playerParentCsList) {
        if (!roster || !roster->_crowdControl) continue;
        game::CrowdControl* c = roster->_crowdControl.get();
        // The player's own roster is told by its tag; among rivals of 12, 20 and 20 units the
        // strict comparison keeps the first 20.
        if (roster->gameObject()->CompareTag("MainUnits"))
            me = c;
        else if (!biggest || c->UnitCount() > biggest->UnitCount())
            biggest = c;
    }
    if (!me || !biggest) return {};
    eng::Vec3 d = biggest->transform()->position() - me->transform()->position();
    eng::Vec2 flat{d.x, d.z};
    // Crowds about a millimetre apart or closer give zero, as there is no usable direction to
    // normalise.
    return flat.sqrMagnitude() > 1e-6f ? flat.normalized() : eng::Vec2{};
}

}  // namespace

eng::Button* RecklessDriver::NextControl(eng::Scene& scene) {
    // The scene is searched only while neither button is held, and at most every 30 frames: a miss
    // at frame 100 is retried from 130.
    if (!start_ && !next_ && eng::Time::frameCount >= nextLook_) {
        nextLook_ = eng::Time::frameCount + 30;
        scene.ForEachObject([&](eng::GameObject& o) {
            if (o.isTemplate()) return;
            if (o.name == "StartButton")
                start_ = o.GetComponent<eng::Button>();
            else if (o.name == "ContinueButton")
                next_ = o.GetComponent<eng::Button>();
        });
    }
    if (eng::Button* b = Tappable(next_)) return b;
    return Tappable(start_);
}

void RecklessDriver::Drive(eng::Scene& scene) {
    // A gesture under way is left to end before another tap or drag begins.
    if (thumb_.Busy()) return;
    if (eng::Button* b = NextControl(scene)) return thumb_.Tap(*b);
    thumb_.Drag(TowardsBiggest());
}

}  // namespace scenario
