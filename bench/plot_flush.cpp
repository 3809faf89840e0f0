// PlotFlush: what one score point paid into a building plot costs the desktop store. A plot writes
// its amount under its key and flushes after every point, one point per rendered frame; a flush is a
// committed SQLite transaction. The store holds the game's other keys too, as it does in play. The
// figure is points per second; a frame at 60 fps asks for one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/summary.hpp"
#include "engine/backends/sqlite/sqlite_store.hpp"
#include "engine/core/log.hpp"
#include "engine/io/services.hpp"
#include "game/services/saved_keys.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh store file in the temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        folder_ = fs::temp_directory_path() / ("throng-plot-flush-" + std::to_string(stamp));
        store_.emplace(folder_ / "prefs.db");
        services_.emplace(eng::Services{.store = &*store_});
    }
    ~ScratchStore() {
        services_.reset();
        store_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    eng::SqliteStore& store() { return *store_; }

private:
    fs::path folder_;
    std::optional<eng::SqliteStore> store_;
    std::optional<eng::ServicesScope> services_;
};

void PlotFlush(benchmark::State& state) {
    eng::Log::Silence quiet;
    ScratchStore scratch;
    if (!scratch.store().persistent()) {
        state.SkipWithError("the store file could not be opened");
        return;
    }
    // The keys a player's store holds by the time the city comes: progress, upgrades, skins, plots.
    for (const char* key :
         {"level", "Coins", "FirstPlay", "UnitCount", "AddUnit", "SpeedCount", "Speed", "CurrentIndex",
          "DefaultSkin", "WinCount", "PlayCount", "Vibration", "PlotBakery", "PlotLibrary", "PlotTower"})
        game::WriteInt(key, 1, false);
    game::WriteString(game::keys::kMainName, "You", true);

    const std::string key = game::keys::PlotKey("PlotPalace");
    int received = 0;
    for (auto _ : state) game::WriteInt(key, ++received, true);  // as BuildingControl stores a point
    state.SetItemsProcessed(state.iterations());                 // points per second of wall time
}
// Wall time: the flush's waits on the file count as much as its CPU time within a frame.
BENCHMARK(PlotFlush)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

[[maybe_unused]] const bool kPlotLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ns = r.Nanoseconds("PlotFlush");
        if (!ns) return std::nullopt;
        const double perSecond = 1e9 / *ns;
        char line[128];
        std::snprintf(line, sizeof line,
                      "plot points per second, a flush each: %.0f (%.0fx the 60 a second play asks)",
                      perSecond, perSecond / 60);
        return std::string(line);
    });

}  // namespace
