// ArenaFrame: one whole frame of the arena (physics steps, frame updates, after-frame updates,
// sequences, tweens) in steady state: six crowds of 700 units walking through each other, and the
// same with 2x and 4x the units. Heap allocations per frame are counted alongside the time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/arena_scene.hpp"
#include "bench/summary.hpp"
#include "engine/core/log.hpp"

namespace {

std::atomic<long long> allocations{0};

void ArenaFrame(benchmark::State& state) {
    eng::Log::Silence quiet;
    bench::ArenaScene arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));

    long long before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        arena.Frame();
        ++frames;
    }
    state.counters["units"] = arena.UnitCount();
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(ArenaFrame)
    ->Args({6, 700})
    ->Args({6, 1400})
    ->Args({6, 2800})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

[[maybe_unused]] const bool kArenaLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ns = r.Nanoseconds("ArenaFrame/6/700");
        if (!ns) return std::nullopt;
        char line[160];
        int n = std::snprintf(line, sizeof line, "arena frame us per unit: %.3f\n", *ns / 1e3 / (6 * 700));
        // Per-unit cost at 4x the units over that at 1x.
        if (auto ns4 = r.Nanoseconds("ArenaFrame/6/2800"))
            std::snprintf(line + n, sizeof line - n,
                          "arena frame ms at 6x700: %.2f; per-unit cost 4x/1x: %.2f", *ns / 1e6,
                          *ns4 / 4 / *ns);
        else
            std::snprintf(line + n, sizeof line - n, "arena frame ms at 6x700: %.2f", *ns / 1e6);
        return std::string(line);
    });

}  // namespace

// Counting allocations needs the global operator new of this program; delete matches it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
