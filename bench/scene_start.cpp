// SceneStart: what opening the arena costs. The first game frame starts every component of the
// freshly built game scene (crowds, rosters and their spare units, the HUD); the renderer build
// makes the renderer a desktop program draws with (meshes, the UI atlas). Each is timed alone:
// building the scene before the frame is not; the teardown after it and the heap the session
// holds by then are counted beside the frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/desktop_renderer.hpp"
#include "app/session.hpp"
#include "bench/summary.hpp"
#include "engine/core/log.hpp"
#include "game/match/scene_indices.hpp"

namespace {

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FirstGameFrame(benchmark::State& state) {
    eng::Log::Silence quiet;
    app::AppOptions options;
    options.headless = true;
    double teardown = 0, heapBytes = 0;
    for (auto _ : state) {
        const size_t heapBefore = mallinfo2().uordblks;
        std::optional<app::Session> session(std::in_place, options, app::HeadlessPlatform(options));
        session->scene().LoadSceneNow(game::kGameScene);
        auto start = std::chrono::steady_clock::now();
        session->Frame(1.0f / 60.0f);
        state.SetIterationTime(Since(start));
        heapBytes += static_cast<double>(mallinfo2().uordblks - heapBefore);
        auto closing = std::chrono::steady_clock::now();
        session.reset();
        teardown += Since(closing);
    }
    // What the game scene holds once it runs, and what closing it costs, beside the frame.
    const double n = static_cast<double>(state.iterations());
    state.counters["teardown_ms"] = teardown / n * 1e3;
    state.counters["heap_mb"] = heapBytes / n / (1024.0 * 1024.0);
}
BENCHMARK(FirstGameFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void RendererBuild(benchmark::State& state) {
    eng::Log::Silence quiet;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto renderer = app::MakeGameRenderer();
        state.SetIterationTime(Since(start));
        benchmark::DoNotOptimize(renderer.get());
    }
}
BENCHMARK(RendererBuild)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kStartLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto frame = r.Nanoseconds("FirstGameFrame"), build = r.Nanoseconds("RendererBuild");
        if (!frame || !build) return std::nullopt;
        char line[128];
        std::snprintf(line, sizeof line, "scene start ms: first game frame %.2f; renderer build %.2f",
                      *frame / 1e6, *build / 1e6);
        return std::string(line);
    });

}  // namespace
