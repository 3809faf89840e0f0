// One physics step's contact pass on the arena's shape: C crowds of U unit spheres in ring
// formations whose centres travel across the 190 x 190 arena, plus 300 food triggers. Ours
// (eng::ContactPass) against Box2D 2.4's broadphase doing the same job the way Box2D's own
// contact manager does: move the proxies of moving bodies, collect new pairs with UpdatePairs,
// drop pairs of one crowd, keep the candidates whose fat boxes still overlap, test the spheres,
// and diff the touching set with the previous step's.
//
// Each iteration is one step; only the pass is timed (manual time), not moving the crowds.
// The crowds' paths are closed loops of kSteps steps, and each case runs a fixed number of
// iterations from step 0, so both sides time the very same steps.
#include <benchmark/benchmark.h>
#include <box2d/b2_broad_phase.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/summary.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/contact_pass.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"

namespace {

using eng::ContactProxy;
using eng::Vec3;

constexpr int kSteps = 3000;  // one lap of every crowd's path: 60 s of play
constexpr int kWarmup = 50;
constexpr int kFood = 300;
constexpr float kHalfArena = 95.0f;
constexpr float kUnitRadius = 0.5f;
constexpr float kFoodRadius = 0.5f;
constexpr float kDt = 0.02f;
constexpr float kTwoPi = 6.28318531f;

// Crowds, food and their positions at any step of the loop.
class Arena {
public:
    Arena(int crowds, int units) : crowds_(crowds), units_(units) {
        eng::Random rng(20240611u + static_cast<uint64_t>(crowds * 1000 + units));
        // Rings of 10, 16, 22, ... points at radii 2, 3, 4, ...
        for (int ring = 0; static_cast<int>(offsets_.size()) < units; ++ring) {
            int count = 10 + 6 * ring;
            float radius = 2.0f + static_cast<float>(ring), phase = 0.37f * static_cast<float>(ring);
            for (int i = 0; i < count && static_cast<int>(offsets_.size()) < units; ++i) {
                float a = phase + kTwoPi * static_cast<float>(i) / static_cast<float>(count);
                offsets_.push_back({radius * std::cos(a), 0.0f, radius * std::sin(a)});
            }
        }
        float reach = 0;
        for (Vec3 o : offsets_) reach = std::max(reach, o.magnitude());
        amplitude_ = kHalfArena - reach - kUnitRadius;
        for (int c = 0; c < crowds; ++c)
            paths_.push_back({static_cast<float>(rng.Range(1, 3)), static_cast<float>(rng.Range(1, 3)),
                              rng.Range(0.0f, kTwoPi), rng.Range(0.0f, kTwoPi)});
        for (int c = 0; c < crowds; ++c)
            for (int u = 0; u < units; ++u) {
                ContactProxy p;
                p.shape = eng::WorldShape::Sphere({}, kUnitRadius);
                p.group = c + 1;
                p.isTrigger = true;
                p.hasBody = true;
                proxies_.push_back(p);
            }
        for (int f = 0; f < kFood; ++f) {
            ContactProxy p;
            p.shape = eng::WorldShape::Sphere(
                {rng.Range(-kHalfArena, kHalfArena), 0.5f, rng.Range(-kHalfArena, kHalfArena)}, kFoodRadius);
            p.isTrigger = true;
            proxies_.push_back(p);
        }
        for (size_t i = 0; i < proxies_.size(); ++i) proxies_[i].id = static_cast<uint32_t>(i);
        SetStep(0);
    }

    /// Places every unit for step k of the loop.
    void SetStep(int k) {
        size_t i = 0;
        for (int c = 0; c < crowds_; ++c) {
            Vec3 centre = Centre(c, k);
            for (int u = 0; u < units_; ++u, ++i)
                proxies_[i].shape.center = centre + offsets_[static_cast<size_t>(u)];
        }
    }

    const std::vector<ContactProxy>& proxies() const { return proxies_; }
    int crowds() const { return crowds_; }
    int units() const { return units_; }
    /// Where crowd c's centre is at step k.
    Vec3 Centre(int c, int k) const {
        float t = kTwoPi * static_cast<float>(k % kSteps) / static_cast<float>(kSteps);
        const Path& p = paths_[static_cast<size_t>(c)];
        return {amplitude_ * std::sin(p.fx * t + p.px), 0.5f, amplitude_ * std::sin(p.fz * t + p.pz)};
    }
    Vec3 Offset(int u) const { return offsets_[static_cast<size_t>(u)]; }

private:
    struct Path {
        float fx, fz, px, pz;
    };
    int crowds_, units_;
    float amplitude_ = 0;
    std::vector<Vec3> offsets_;
    std::vector<Path> paths_;
    std::vector<ContactProxy> proxies_;
};

// The same contact pass on Box2D's broadphase, organised as b2ContactManager organises it.
class Box2DContacts {
public:
    explicit Box2DContacts(const std::vector<ContactProxy>& proxies) : proxies_(&proxies) {
        for (size_t i = 0; i < proxies.size(); ++i) {
            ids_.push_back(broadPhase_.CreateProxy(Bounds(proxies[i]), reinterpret_cast<void*>(i)));
            last_.push_back(proxies[i].shape.center);
        }
    }

    void Run() {
        const std::vector<ContactProxy>& ps = *proxies_;
        // Box2D synchronises the fixtures of moving bodies only, with the step's displacement.
        for (size_t i = 0; i < ps.size(); ++i) {
            if (!ps[i].hasBody) continue;
            Vec3 d = ps[i].shape.center - last_[i];
            last_[i] = ps[i].shape.center;
            broadPhase_.MoveProxy(ids_[i], Bounds(ps[i]), b2Vec2(d.x, d.z));
        }
        fresh_.clear();
        broadPhase_.UpdatePairs(this);
        std::sort(fresh_.begin(), fresh_.end());
        fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
        merged_.clear();
        std::set_union(candidates_.begin(), candidates_.end(), fresh_.begin(), fresh_.end(),
                       std::back_inserter(merged_));
        candidates_.clear();
        current_.clear();
        for (uint64_t key : merged_) {
            uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
            if (!broadPhase_.TestOverlap(ids_[a], ids_[b])) continue;  // the contact is destroyed
            candidates_.push_back(key);
            const eng::WorldShape &sa = ps[a].shape, &sb = ps[b].shape;
            float rr = sa.radius + sb.radius;
            if ((sa.center - sb.center).sqrMagnitude() < rr * rr) current_.push_back(key);
        }
        began_ = ended_ = 0;
        size_t i = 0, j = 0;
        while (i < touching_.size() || j < current_.size()) {
            if (j == current_.size() || (i < touching_.size() && touching_[i] < current_[j]))
                ++ended_, ++i;
            else if (i == touching_.size() || current_[j] < touching_[i])
                ++began_, ++j;
            else
                ++i, ++j;
        }
        touching_.swap(current_);
    }

    /// Called by b2BroadPhase::UpdatePairs for every new pair of overlapping fat boxes.
    void AddPair(void* userA, void* userB) {
        uint32_t a = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userA));
        uint32_t b = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(userB));
        const ContactProxy &pa = (*proxies_)[a], &pb = (*proxies_)[b];
        if (pa.group != 0 && pa.group == pb.group) return;
        if (!(pa.isTrigger || pb.isTrigger) || !(pa.hasBody || pb.hasBody)) return;
        fresh_.push_back(eng::ContactPass::PairKey(a, b));
    }

    const std::vector<uint64_t>& touching() const { return touching_; }
    size_t began() const { return began_; }
    size_t ended() const { return ended_; }

private:
    static b2AABB Bounds(const ContactProxy& p) {
        b2AABB box;
        box.lowerBound.Set(p.shape.center.x - p.shape.radius, p.shape.center.z - p.shape.radius);
        box.upperBound.Set(p.shape.center.x + p.shape.radius, p.shape.center.z + p.shape.radius);
        return box;
    }

    const std::vector<ContactProxy>* proxies_;
    b2BroadPhase broadPhase_;
    std::vector<int32> ids_;
    std::vector<Vec3> last_;
    std::vector<uint64_t> fresh_, merged_, candidates_, current_, touching_;
    size_t began_ = 0, ended_ = 0;
};

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Both passes over the warm-up steps must find the same pairs, or the timings mean nothing.
bool SameAsBox2D(int crowds, int units) {
    Arena arena(crowds, units);
    eng::ContactPass ours;
    Box2DContacts theirs(arena.proxies());
    for (int k = kSteps - 4 * kWarmup; k < kSteps + kWarmup; ++k) {
        arena.SetStep(k);
        ours.Run(arena.proxies());
        theirs.Run();
        if (ours.touching() != theirs.touching()) return false;
    }
    return true;
}

// Touching, begun and ended pairs summed over the timed steps.
struct Tally {
    size_t touching = 0, began = 0, ended = 0;
};

template <class Pass>
Tally RunSteps(benchmark::State& state, Arena& arena, Pass&& pass) {
    for (int k = kSteps - kWarmup; k < kSteps; ++k) {
        arena.SetStep(k);
        pass();
    }
    Tally sum;
    int k = 0;
    for (auto _ : state) {
        arena.SetStep(k++);
        auto t0 = std::chrono::steady_clock::now();
        Tally step = pass();
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(t0, t1));
        sum.touching += step.touching;
        sum.began += step.began;
        sum.ended += step.ended;
    }
    return sum;
}

void SetCounters(benchmark::State& state, size_t proxies, const Tally& sum) {
    double steps = static_cast<double>(state.iterations());
    state.counters["proxies"] = static_cast<double>(proxies);
    state.counters["pairs"] = static_cast<double>(sum.touching) / steps;
    state.counters["began"] = static_cast<double>(sum.began) / steps;
    state.counters["ended"] = static_cast<double>(sum.ended) / steps;
}

void ContactsGrid(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::ContactPass pass;
    Tally sum = RunSteps(state, arena, [&] {
        pass.Run(arena.proxies());
        return Tally{pass.touching().size(), pass.began().size(), pass.ended().size()};
    });
    SetCounters(state, arena.proxies().size(), sum);
}

void ContactsBox2D(benchmark::State& state) {
    int crowds = static_cast<int>(state.range(0)), units = static_cast<int>(state.range(1));
    if (!SameAsBox2D(crowds, units)) {
        state.SkipWithError("Box2D and ContactPass found different pairs");
        return;
    }
    Arena arena(crowds, units);
    Box2DContacts pass(arena.proxies());
    Tally sum = RunSteps(state, arena, [&] {
        pass.Run();
        return Tally{pass.touching().size(), pass.began(), pass.ended()};
    });
    SetCounters(state, arena.proxies().size(), sum);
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
        for (int u = 0; u < arena.units(); ++u) {
            eng::GameObject* unit = scene.CreateObject("unit", roster->transform());
            unit->transform()->SetLocalPosition(arena.Offset(u));
            auto* sphere = unit->AddComponent<eng::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetFilterGroup(c + 1);
            unit->AddComponent<eng::Rigidbody>();
        }
    }
    for (size_t i = arena.proxies().size() - kFood; i < arena.proxies().size(); ++i) {
        eng::GameObject* food = scene.CreateObject("food");
        food->transform()->SetPosition(arena.proxies()[i].shape.center);
        food->AddComponent<eng::SphereCollider>()->SetIsTrigger(true);
    }
    auto place = [&](int k) {
        for (int c = 0; c < arena.crowds(); ++c)
            rosters[static_cast<size_t>(c)]->SetPosition(arena.Centre(c, k));
    };
    for (int k = kSteps - kWarmup; k < kSteps; ++k) {
        place(k);
        world.Step(kDt);
    }
    int k = 0;
    for (auto _ : state) {
        place(k++);
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kDt);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["proxies"] = static_cast<double>(arena.proxies().size());
}

// The two smaller cases time one whole lap; the largest, whose Box2D steps are slow, a third.
void SmallCases(benchmark::internal::Benchmark* b) {
    b->Args({6, 100})->Args({6, 700})->UseManualTime()->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
}
void LargeCase(benchmark::internal::Benchmark* b) {
    b->Args({12, 1000})->UseManualTime()->Iterations(kSteps / 3)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(ContactsGrid)->Apply(SmallCases);
BENCHMARK(ContactsGrid)->Apply(LargeCase);
BENCHMARK(ContactsBox2D)->Apply(SmallCases);
BENCHMARK(ContactsBox2D)->Apply(LargeCase);
BENCHMARK(ContactsWorld)->Apply(SmallCases);
BENCHMARK(ContactsWorld)->Apply(LargeCase);

[[maybe_unused]] const bool kSpeedupLine =
    bench::AddSummary([](const bench::Results& r) -> std::optional<std::string> {
        auto ours = r.Nanoseconds("ContactsGrid/6/700"), box2d = r.Nanoseconds("ContactsBox2D/6/700");
        if (!ours || !box2d || *ours <= 0) return std::nullopt;
        char line[96];
        std::snprintf(line, sizeof line, "contacts speedup vs box2d at 6x700: %.2f", *box2d / *ours);
        return std::string(line);
    });

}  // namespace
