// A game killed outright keeps everything it had flushed: a child process plays on a store file and
// SIGKILLs itself at a chosen game event, right after the writes that event follows were flushed;
// then the store opens cleanly with those values and a new session plays on from them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/scenarios/scenario.hpp"

namespace scenario {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

// The integer keys a game writes on its way through a match and the city.
std::vector<std::string> KeptKeys() {
    namespace k = game::keys;
    std::vector<std::string> keys;
    for (std::string_view key : {k::kLevel, k::kCoins, k::kFirstPlay, k::kUnitCount, k::kAddUnit,
                                 k::kSpeedCount, k::kSpeed, k::kWinCount, k::kPlayCount, k::kCurrentIndex})
        keys.emplace_back(key);
    return keys;
}

Values Snapshot(const eng::KeyValueStore& store, const std::vector<std::string>& keys) {
    Values v;
    for (const std::string& key : keys) v[key] = store.GetInt(key, -999);
    return v;
}

// The child: plays until the event, sends what its store holds at that moment down the pipe and
// dies by SIGKILL. It never returns; leaving by any other way tells the parent something went wrong.
[[noreturn]] void PlayAndDie(const fs::path& store, const std::string& killEvent, int pipeOut) {
    eng::Log::SetEcho(false);
    const app::AppOptions options = GameOptions(31, 1, store, "", true);
    app::Session session(options, app::HeadlessPlatform(options));
    // The child keeps no report: its listener stands in for the session's to catch the moment.
    eng::Telemetry::Listen([&](std::string_view event, const eng::TelemetryFields& fields) {
        if (event != killEvent) return;
        std::vector<std::string> keys = KeptKeys();
        for (const auto& [name, value] : fields)
            if (name == "plot")
                if (auto* plot = std::get_if<std::string>(&value)) keys.push_back(game::keys::PlotKey(*plot));
        std::ostringstream out;
        for (const auto& [key, value] : Snapshot(eng::Prefs::Current(), keys))
            out << key << ' ' << value << '\n';
        const std::string text = out.str();
        if (write(pipeOut, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
        raise(SIGKILL);
    });
    Play(session, 2 * kFramesPerGame);
    _exit(2);  // the event never came
}

Values ParseSnapshot(const std::string& text) {
    Values v;
    std::istringstream in(text);
    std::string key;
    int value = 0;
    while (in >> key >> value) v[key] = value;
    return v;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    return text;
}

struct KillCase {
    const char* event;  // the kill follows the first of these events
    const char* why;
};

TEST(KillSafety, AStoreKilledRightAfterAFlushKeepsEveryFlushedValue) {
    const KillCase cases[] = {
        {"upgrade", "the purchase flushed the balance, the upgrade's level and its price"},
        {"match_end", "the payout flushed the coins and the raised level with them"},
        {"plot_paid", "the pay-in flushed the plot's received points"},
    };
    eng::Log::Silence quiet;
    for (const KillCase& c : cases) {
        SCOPED_TRACE(std::string("killed at ") + c.event + ": " + c.why);
        TempDir dir;
        const fs::path store = dir / "store.db";

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(nullptr);  // the child must not write the parent's buffered output a second time
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PlayAndDie(store, c.event, fds[1]);
        }
        close(fds[1]);
        const Values before = ParseSnapshot(ReadAll(fds[0]));
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child did not die at the event (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
            << ")";
        ASSERT_FALSE(before.empty());

        // The file opens as a healthy store: nothing was moved aside, and every value is there.
        std::vector<std::string> keys;
        for (const auto& [key, value] : before) keys.push_back(key);
        {
            eng::SqliteStore reopened(store);
            ASSERT_TRUE(reopened.persistent());
            EXPECT_EQ(Snapshot(reopened, keys), before);
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();

        // A new launch plays on from them.
        const Progress kept = StoredProgress(store);
        const app::AppOptions nextOptions = GameOptions(32, 1, store, dir / "next.jsonl", false);
        app::Session next(nextOptions, app::HeadlessPlatform(nextOptions));
        ASSERT_EQ(next.error(), "");
        MatchWatch watch;
        Play(next, kFramesPerGame, [&] { return !watch.Started(); });
        ASSERT_EQ(watch.starts(), 1);
        EXPECT_EQ(ReadProgress(eng::Prefs::Current()), kept);
        const std::vector<Json> starts = Events(ReadReport(dir / "next.jsonl"), "match_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]["level"].get<int>(), kept.level);
    }
}

}  // namespace
}  // namespace scenario
