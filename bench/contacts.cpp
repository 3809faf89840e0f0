// One physics step's contact pass on the arena's workload (bench/contact_arena.hpp): ours as
// eng::ContactPass alone and as the physics world's whole step. The peers it is compared with
// are in contacts_box2d.cpp and contacts_bullet.cpp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "bench/contact_arena.hpp"
#include "bench/summary.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace {

using bench::Arena;
using bench::kFood;
using bench::kSteps;
using bench::kWarmup;
using bench::Tally;

// Seconds per physics step. A lap of kSteps steps at this dt is 3000 * 0.02 = 60 s of play.
constexpr float kDt = 0.02f;

void ContactsGrid(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::ContactPass pass;
    // proxies() hands out a reference to the vector that SetStep rewrites in place, so the lambda
    // sees each step's new positions. RunSteps moves the crowds before it starts the clock and
    // times only this lambda. The pass lives outside it because began and ended are changes from
    // the previous step.
    Tally sum = bench::RunSteps(state, arena, [&] {
        pass.Run(arena.proxies());
        return Tally{pass.touching().size(), pass.began().size(), pass.ended().size()};
    });
    bench::SetCounters(state, arena.proxies().size(), sum);
}

// The same arena as scene objects: rosters whose units are children with a trigger sphere and
// a rigid body, food objects with a trigger sphere; the physics world's whole step is timed
// (reading the transforms, the pass, dispatching to the units' components).
void ContactsWorld(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::Scene scene;
    eng::PhysicsWorld world(scene);
    std::vector<eng::Transform*> rosters;
    for (int c = 0; c < arena.crowds(); ++c) {
        eng::GameObject* roster = scene.CreateObject("roster");
        rosters.push_back(roster->transform());
        // Units hang under their roster at fixed local offsets, so one SetPosition on the roster
        // moves the whole crowd.
        for (int u = 0; u < arena.units(); ++u) {
            eng::GameObject* unit = scene.CreateObject("unit", roster->transform());
            unit->transform()->SetLocalPosition(arena.Offset(u));
            auto* sphere = unit->AddComponent<eng::SphereCollider>();
            sphere->SetIsTrigger(true);
            // Groups start at 1, as in the arena's own proxies: units of one crowd share a group,
            // and the food keeps the default.
            sphere->SetFilterGroup(c + 1);
            unit->AddComponent<eng::Rigidbody>();
        }
    }
    // The arena appends its food after all units, so the last kFood proxies are the food: at
    // 6x700, indices 4200 to 4499.
    for (size_t i = arena.proxies().size() - kFood; i < arena.proxies().size(); ++i) {
        eng::GameObject* food = scene.CreateObject("food");
        food->transform()->SetPosition(arena.proxies()[i].shape.center);
        food->AddComponent<eng::SphereCollider>()->SetIsTrigger(true);
    }
    // Gives the same positions as Arena::SetStep, centre plus offset, but through the transforms;
    // the arena's own proxies stay at step 0.
    auto place = [&](int k) {
        for (int c = 0; c < arena.crowds(); ++c)
            rosters[static_cast<size_t>(c)]->SetPosition(arena.Centre(c, k));
    };
    // Steps 2950 to 2999 lead straight into step 0 of the closed loop, so the first timed step
    // continues the motion instead of meeting every pair as new.
    for (int k = kSteps - kWarmup; k < kSteps; ++k) {
        place(k);
        world.Step(kDt);
    }
    int k = 0;
    for (auto _ : state) {
        // Moving the rosters stays outside the timed span; reading the moved transforms is part of
        // Step and is timed.
        place(k++);
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kDt);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(bench::Seconds(t0, t1));
    }
    state.counters["proxies"] = static_cast<double>(arena.proxies().size());
}

BENCHMARK(ContactsGrid)->Apply(bench::SmallCases);
BENCHMARK(ContactsGrid)->Apply(bench::LargeCases);
BENCHMARK(ContactsWorld)->Apply(bench::SmallCases);
BENCHMARK(ContactsWorld)->Apply(bench::LargeCases);

// The fastest of the peers that ran in this case.
std::optional<double> BestPeer(const bench::Results& r, const std::string& args) {
    std::optional<double> best;
    // A peer without a result is skipped, so the answer is empty only when none of the three has
    // one.
    for (const char* peer : {"ContactsBox2D", "ContactsBox2DCrowdTrees", "ContactsBullet"})
        if (auto ns = r.Nanoseconds(std::string(peer) + "/" + args); ns && (!best || *ns < *best)) best = ns;
    return best;
}

// Initialising this constant registers the summary before main runs; its value is not needed.
[[maybe_unused]] const bool kSpeedupLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ours = r.Nanoseconds("ContactsGrid/6/700"), box2d = r.Nanoseconds("ContactsBox2D/6/700");
        // Without both results there is no ratio to print, and a time of zero must not become the
        // divisor.
        if (!ours || !box2d || *ours <= 0) return std::nullopt;
        char line[96];
        std::snprintf(line, sizeof line, "contacts speedup vs box2d at 6x700: %.2f", *box2d / *ours);
        return std::string(line);
    });

[[maybe_unused]] const bool kBestPeerLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ours = r.Nanoseconds("ContactsGrid/6/700"), peer = BestPeer(r, "6/700");
        auto ours4 = r.Nanoseconds("ContactsGrid/6/2800"), peer4 = BestPeer(r, "6/2800");
        // Both sizes must have our time and at least one peer's, or the whole line is dropped. The
        // best peer is picked separately for each size, so the two ratios may refer to different
        // peers.
        if (!ours || !peer || !ours4 || !peer4 || *ours <= 0 || *ours4 <= 0) return std::nullopt;
        char line[128];
        // Peer time over ours: 300 ns against 100 ns prints 3.00, and a value below 1 means the
        // peer was faster.
        std::snprintf(line, sizeof line, "contacts speedup vs best peer at 6x700: %.2f; at 4x units: %.2f",
                      *peer / *ours, *peer4 / *ours4);
        return std::string(line);
    });

}  // namespace
