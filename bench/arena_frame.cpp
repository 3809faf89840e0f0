// ArenaFrame: one whole frame of the arena (physics steps, frame updates, after-frame updates,
// sequences, tweens) in steady state: six crowds of 700 units walking through each other, and the
// same with 2x and 4x the units, their ring widened so that neighbours overlap as much and walked
// at the same speed, so that units meet and part as often per unit. Equal
// crowds tie on every contact, so the frame does the full contact work without the crowds
// changing size. Heap allocations per frame are counted alongside the time.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/session.hpp"
#include "bench/summary.hpp"
#include "engine/core/log.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/match/scene_indices.hpp"
#include "game/match/ui_functions.hpp"
#include "game/opponents/ai_crowd_movement.hpp"

namespace {

std::atomic<long long> allocations{0};
// A 700-unit formation reaches about 14 from its node: neighbours on this ring overlap by a few rows.
// A formation's reach grows with the square root of its units, and the ring with it.
constexpr float kRingRadius = 26;
constexpr int kRingUnits = 700;
// Units per second along the ring, as crowds walk at their own pace whatever their size.
constexpr double kWalkSpeed = 0.15 * kRingRadius;
// A formation takes longer to settle the more units walk out to its points.
constexpr int kSettleFramesPerRingUnits = 240;

// Crowds circle the middle of the arena with their edges overlapping their neighbours'.
void Steer(const std::vector<eng::Ref<game::CrowdControl>>& crowds, double time, float ring) {
    for (size_t i = 0; i < crowds.size(); ++i) {
        if (!crowds[i]) continue;
        float a = static_cast<float>(time * kWalkSpeed / ring + i * 2.0 * eng::Mathf::PI / crowds.size());
        crowds[i]->transform()->SetPosition({std::cos(a) * ring, 0, std::sin(a) * ring});
    }
}

void ArenaFrame(benchmark::State& state) {
    eng::Log::Silence quiet;
    const int crowdsWanted = static_cast<int>(state.range(0)), units = static_cast<int>(state.range(1));
    app::AppOptions options;
    options.headless = true;
    options.stressCrowds = crowdsWanted;
    options.stressUnits = units;
    const float ring = kRingRadius * std::sqrt(static_cast<float>(units) / kRingUnits);
    app::Session session(options, app::HeadlessPlatform(options));
    const float dt = 1.0f / 60.0f;
    session.scene().LoadSceneNow(game::kGameScene);
    session.Frame(dt);  // everything starts
    // The match starts as from the start panel (the pools fill); then the bench steers the crowds.
    if (auto* ui = session.scene().FindObjectOfType<game::UIFunctions>()) ui->StartGame();
    session.scene().Frame(dt);  // with the opponents under way, the start panel's labels go
    for (auto* ai : session.scene().FindObjectsOfType<game::AICrowdMovement>()) ai->_isStopped = true;

    std::vector<eng::Ref<game::CrowdControl>> crowds;
    for (auto& roster : game::GameManager::instance->playerParentCsList)
        if (roster && roster->_crowdControl) crowds.emplace_back(roster->_crowdControl.get());
    // Walk into the overlap until the formations have settled.
    const int settleFrames = kSettleFramesPerRingUnits * units / kRingUnits;
    for (int i = 0; i < settleFrames; ++i) {
        Steer(crowds, eng::Time::time, ring);
        session.scene().Frame(dt);
    }

    long long before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        Steer(crowds, eng::Time::time, ring);
        session.scene().Frame(dt);
        ++frames;
    }
    int total = 0;
    for (auto& c : crowds) total += c ? c->UnitCount() : 0;
    state.counters["units"] = total;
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
