// The contact benches' workload: C crowds of U unit spheres in ring formations whose centres
// travel across the 190 x 190 arena, plus 300 food triggers. Every unit is a trigger with a body
// and a crowd's units share a filter group; food is a trigger without a body.
//
// The crowds' paths are closed loops of kSteps steps, and each case runs a fixed number of
// iterations from step 0, so every broadphase times the very same steps. Only the pass is timed
// (manual time), not moving the crowds.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/contact_pass.hpp"

namespace bench {

constexpr int kSteps = 3000;  // one lap of every crowd's path: 60 s of play
constexpr int kWarmup = 50;
constexpr int kFood = 300;
constexpr float kHalfArena = 95.0f;
constexpr float kUnitRadius = 0.5f;
constexpr float kFoodRadius = 0.5f;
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
        for (eng::Vec3 o : offsets_) reach = std::max(reach, o.magnitude());
        amplitude_ = kHalfArena - reach - kUnitRadius;
        for (int c = 0; c < crowds; ++c)
            paths_.push_back({static_cast<float>(rng.Range(1, 3)), static_cast<float>(rng.Range(1, 3)),
                              rng.Range(0.0f, kTwoPi), rng.Range(0.0f, kTwoPi)});
        for (int c = 0; c < crowds; ++c)
            for (int u = 0; u < units; ++u) {
                eng::ContactProxy p;
                p.shape = eng::WorldShape::Sphere({}, kUnitRadius);
                p.group = c + 1;
                p.isTrigger = true;
                p.hasBody = true;
                proxies_.push_back(p);
            }
        for (int f = 0; f < kFood; ++f) {
            eng::ContactProxy p;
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
            eng::Vec3 centre = Centre(c, k);
            for (int u = 0; u < units_; ++u, ++i)
                proxies_[i].shape.center = centre + offsets_[static_cast<size_t>(u)];
        }
    }

    const std::vector<eng::ContactProxy>& proxies() const { return proxies_; }
    int crowds() const { return crowds_; }
    int units() const { return units_; }
    /// Where crowd c's centre is at step k.
    eng::Vec3 Centre(int c, int k) const {
        float t = kTwoPi * static_cast<float>(k % kSteps) / static_cast<float>(kSteps);
        const Path& p = paths_[static_cast<size_t>(c)];
        return {amplitude_ * std::sin(p.fx * t + p.px), 0.5f, amplitude_ * std::sin(p.fz * t + p.pz)};
    }
    eng::Vec3 Offset(int u) const { return offsets_[static_cast<size_t>(u)]; }

private:
    struct Path {
        float fx, fz, px, pz;
    };
    int crowds_, units_;
    float amplitude_ = 0;
    std::vector<eng::Vec3> offsets_;
    std::vector<Path> paths_;
    std::vector<eng::ContactProxy> proxies_;
};

/// Touching, begun and ended pairs of one step, or summed over the timed steps.
struct Tally {
    size_t touching = 0, began = 0, ended = 0;
};

/// What every peer keeps from one step: the sorted touching keys and their change.
class TouchingSet {
public:
    /// Takes this step's keys (sorted, unique) and counts what began and ended.
    void Update(std::vector<uint64_t>& current) {
        began_ = ended_ = 0;
        size_t i = 0, j = 0;
        while (i < touching_.size() || j < current.size()) {
            if (j == current.size() || (i < touching_.size() && touching_[i] < current[j]))
                ++ended_, ++i;
            else if (i == touching_.size() || current[j] < touching_[i])
                ++began_, ++j;
            else
                ++i, ++j;
        }
        touching_.swap(current);
    }
    const std::vector<uint64_t>& keys() const { return touching_; }
    Tally tally() const { return {touching_.size(), began_, ended_}; }

private:
    std::vector<uint64_t> touching_;
    size_t began_ = 0, ended_ = 0;
};

/// Whether the two spheres of a candidate pair touch, by the test eng::ContactPass uses.
inline bool SpheresTouch(const eng::ContactProxy& a, const eng::ContactProxy& b) {
    float rr = a.shape.radius + b.shape.radius;
    return (a.shape.center - b.shape.center).sqrMagnitude() < rr * rr;
}

inline double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

/// A peer (made by make(arena), run by peer.Run(), with peer.touching()) must find the same
/// pairs as eng::ContactPass over the warm-up steps, or its timings mean nothing.
template <class Make>
bool SameAsContactPass(int crowds, int units, Make&& make) {
    Arena arena(crowds, units);
    eng::ContactPass ours;
    auto theirs = make(arena);
    for (int k = kSteps - 4 * kWarmup; k < kSteps + kWarmup; ++k) {
        arena.SetStep(k);
        ours.Run(arena.proxies());
        theirs->Run();
        if (ours.touching() != theirs->touching()) return false;
    }
    return true;
}

/// Warms the pass up over the steps before the loop's start, then times one step per iteration.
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

inline void SetCounters(benchmark::State& state, size_t proxies, const Tally& sum) {
    double steps = static_cast<double>(state.iterations());
    state.counters["proxies"] = static_cast<double>(proxies);
    state.counters["pairs"] = static_cast<double>(sum.touching) / steps;
    state.counters["began"] = static_cast<double>(sum.began) / steps;
    state.counters["ended"] = static_cast<double>(sum.ended) / steps;
}

/// Times a peer: checks it against eng::ContactPass first, then runs the steps.
template <class Make>
void TimePeer(benchmark::State& state, Make&& make) {
    const int crowds = static_cast<int>(state.range(0)), units = static_cast<int>(state.range(1));
    if (!SameAsContactPass(crowds, units, make)) {
        state.SkipWithError("the peer and ContactPass found different pairs");
        return;
    }
    Arena arena(crowds, units);
    auto pass = make(arena);
    Tally sum = RunSteps(state, arena, [&] {
        pass->Run();
        return pass->tally();
    });
    SetCounters(state, arena.proxies().size(), sum);
}

/// The cases every contact bench runs: two small ones time a whole lap, the two large ones
/// (the 12-crowd arena, and 4x the units of 6 x 700), whose slow peers take long, a third.
inline void SmallCases(benchmark::internal::Benchmark* b) {
    b->Args({6, 100})->Args({6, 700})->UseManualTime()->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
}
inline void LargeCases(benchmark::internal::Benchmark* b) {
    b->Args({12, 1000})
        ->Args({6, 2800})
        ->UseManualTime()
        ->Iterations(kSteps / 3)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace bench
