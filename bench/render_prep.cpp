// RenderPrep: preparing one picture of the arena in steady state (views, culling, the crowds'
// posed bodies, shadows, minimap dots, the HUD) for a portrait phone screen, with the simulation
// frame between two pictures left out of the time, as the game runs one before each. A fixed
// count of frames (ten seconds of play) makes every run show the same pictures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/desktop_renderer.hpp"
#include "bench/arena_scene.hpp"
#include "bench/summary.hpp"
#include "engine/core/log.hpp"

namespace {

void RenderPrep(benchmark::State& state) {
    eng::Log::Silence quiet;
    bench::ArenaScene arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::unique_ptr<eng::Renderer> renderer = app::MakeGameRenderer();
    const eng::Vec2 phone{540, 960};
    renderer->Prepare(arena.session().scene(), phone);  // the first picture resolves the lookups
    for (auto _ : state) {
        arena.Frame();
        auto start = std::chrono::steady_clock::now();
        const eng::RenderFrame& frame = renderer->Prepare(arena.session().scene(), phone);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(frame.meshes.instanceCount());
    }
    state.counters["instances"] = static_cast<double>(renderer->frame().meshes.instanceCount());
    state.counters["draw_calls"] = renderer->frame().DrawCalls();
}
BENCHMARK(RenderPrep)->Args({6, 700})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

[[maybe_unused]] const bool kPrepLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ns = r.Nanoseconds("RenderPrep/6/700");
        if (!ns) return std::nullopt;
        char line[80];
        std::snprintf(line, sizeof line, "render prep ms at 6x700: %.2f", *ns / 1e6);
        return std::string(line);
    });

}  // namespace
