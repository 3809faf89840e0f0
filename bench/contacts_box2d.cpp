// The contact pass on Box2D 2.4's broadphase, two ways.
//
// ContactsBox2D: one b2BroadPhase for everything, organised as Box2D's own contact manager
// organises it: move the proxies of moving bodies, collect new pairs with UpdatePairs, drop pairs
// of one crowd, keep the candidates whose fat boxes still overlap, test the spheres, and diff the
// touching set with the previous step's.
//
// ContactsBox2DCrowdTrees: what a user who knows the game would build on b2DynamicTree: one tree
// per crowd and one for the food, so that a crowd's own units are never paired, and a margin
// sized for units that walk a few centimetres a step. Box2D's margin is its b2_aabbExtension,
// 0.1 length units; the world is fed to it in units of kWideScale metres, which is what setting
// b2_lengthUnitsPerMeter does. Moved proxies query the other crowds' trees and the food tree.
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/contact_arena.hpp"

namespace {

using bench::Arena;
using eng::ContactProxy;
using eng::Vec3;

// 0.1 Box2D units of margin make 0.5 m, the fastest of 0.1-4 m on this workload.
constexpr float kWideScale = 5.0f;

b2AABB Bounds(const ContactProxy& p, float scale) {
    b2AABB box;
    const float inv = 1.0f / scale;
    box.lowerBound.Set((p.shape.center.x - p.shape.radius) * inv, (p.shape.center.z - p.shape.radius) * inv);
    box.upperBound.Set((p.shape.center.x + p.shape.radius) * inv, (p.shape.center.z + p.shape.radius) * inv);
    return box;
}

// Candidates from this step's new pairs and last step's survivors: those whose fat boxes still
// overlap stay candidates, and those whose spheres touch go to the touching set.
template <class FatOverlap>
void KeepCandidates(const std::vector<ContactProxy>& ps, std::vector<uint64_t>& fresh,
                    std::vector<uint64_t>& candidates, std::vector<uint64_t>& merged,
                    std::vector<uint64_t>& current, bench::TouchingSet& touching, FatOverlap&& fatOverlap) {
    std::sort(fresh.begin(), fresh.end());
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    merged.clear();
    std::set_union(candidates.begin(), candidates.end(), fresh.begin(), fresh.end(),
                   std::back_inserter(merged));
    candidates.clear();
    current.clear();
    for (uint64_t key : merged) {
        uint32_t a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
        if (!fatOverlap(a, b)) continue;  // the contact is destroyed
        candidates.push_back(key);
        if (bench::SpheresTouch(ps[a], ps[b])) current.push_back(key);
    }
    touching.Update(current);
}

class Box2DContacts {
public:
    explicit Box2DContacts(const Arena& arena) : proxies_(&arena.proxies()) {
        const std::vector<ContactProxy>& ps = *proxies_;
        for (size_t i = 0; i < ps.size(); ++i) {
            ids_.push_back(broadPhase_.CreateProxy(Bounds(ps[i], 1.0f), reinterpret_cast<void*>(i)));
            last_.push_back(ps[i].shape.center);
        }
    }

    void Run() {
        const std::vector<ContactProxy>& ps = *proxies_;
        // Box2D synchronises the fixtures of moving bodies only, with the step's displacement.
        for (size_t i = 0; i < ps.size(); ++i) {
            if (!ps[i].hasBody) continue;
            Vec3 d = ps[i].shape.center - last_[i];
            last_[i] = ps[i].shape.center;
            broadPhase_.MoveProxy(ids_[i], Bounds(ps[i], 1.0f), b2Vec2(d.x, d.z));
        }
        fresh_.clear();
        broadPhase_.UpdatePairs(this);
        KeepCandidates(ps, fresh_, candidates_, merged_, current_, touching_,
                       [&](uint32_t a, uint32_t b) { return broadPhase_.TestOverlap(ids_[a], ids_[b]); });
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

    const std::vector<uint64_t>& touching() const { return touching_.keys(); }
    bench::Tally tally() const { return touching_.tally(); }

private:
    const std::vector<ContactProxy>* proxies_;
    b2BroadPhase broadPhase_;
    std::vector<int32> ids_;
    std::vector<Vec3> last_;
    std::vector<uint64_t> fresh_, merged_, candidates_, current_;
    bench::TouchingSet touching_;
};

class Box2DCrowdTrees {
public:
    explicit Box2DCrowdTrees(const Arena& arena)
        : proxies_(&arena.proxies()), trees_(static_cast<size_t>(arena.crowds()) + 1) {
        const std::vector<ContactProxy>& ps = *proxies_;
        for (size_t i = 0; i < ps.size(); ++i) {
            const size_t tree = static_cast<size_t>(ps[i].group);  // food is group 0
            tree_.push_back(static_cast<uint32_t>(tree));
            ids_.push_back(trees_[tree].CreateProxy(Bounds(ps[i], kWideScale), reinterpret_cast<void*>(i)));
            last_.push_back(ps[i].shape.center);
            moved_.push_back(static_cast<uint32_t>(i));
        }
    }

    void Run() {
        const std::vector<ContactProxy>& ps = *proxies_;
        for (size_t i = 0; i < ps.size(); ++i) {
            if (!ps[i].hasBody) continue;
            Vec3 d = (ps[i].shape.center - last_[i]) * (1.0f / kWideScale);
            last_[i] = ps[i].shape.center;
            if (trees_[tree_[i]].MoveProxy(ids_[i], Bounds(ps[i], kWideScale), b2Vec2(d.x, d.z)))
                moved_.push_back(static_cast<uint32_t>(i));
        }
        fresh_.clear();
        for (uint32_t i : moved_) {
            query_ = i;
            const b2AABB& fat = trees_[tree_[i]].GetFatAABB(ids_[i]);
            for (size_t t = 0; t < trees_.size(); ++t)
                if (t != tree_[i] && (ps[i].hasBody || t != 0)) {
                    queried_ = t;
                    trees_[t].Query(this, fat);
                }
        }
        moved_.clear();
        KeepCandidates(ps, fresh_, candidates_, merged_, current_, touching_, [&](uint32_t a, uint32_t b) {
            return b2TestOverlap(trees_[tree_[a]].GetFatAABB(ids_[a]), trees_[tree_[b]].GetFatAABB(ids_[b]));
        });
    }

    /// Called by b2DynamicTree::Query for every fat box that overlaps the querying proxy's.
    bool QueryCallback(int32 proxyId) {
        const uint32_t other =
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(trees_[queried_].GetUserData(proxyId)));
        fresh_.push_back(eng::ContactPass::PairKey(query_, other));
        return true;
    }

    const std::vector<uint64_t>& touching() const { return touching_.keys(); }
    bench::Tally tally() const { return touching_.tally(); }

private:
    const std::vector<ContactProxy>* proxies_;
    std::vector<b2DynamicTree> trees_;
    std::vector<uint32_t> tree_;  // by proxy index
    std::vector<int32> ids_;      // by proxy index, in its tree
    std::vector<Vec3> last_;
    std::vector<uint32_t> moved_;
    uint32_t query_ = 0;  // the proxy querying, and the tree it queries
    size_t queried_ = 0;
    std::vector<uint64_t> fresh_, merged_, candidates_, current_;
    bench::TouchingSet touching_;
};

void ContactsBox2D(benchmark::State& state) {
    bench::TimePeer(state, [](const Arena& a) { return std::make_unique<Box2DContacts>(a); });
}
void ContactsBox2DCrowdTrees(benchmark::State& state) {
    bench::TimePeer(state, [](const Arena& a) { return std::make_unique<Box2DCrowdTrees>(a); });
}

BENCHMARK(ContactsBox2D)->Apply(bench::SmallCases);
BENCHMARK(ContactsBox2D)->Apply(bench::LargeCases);
BENCHMARK(ContactsBox2DCrowdTrees)->Apply(bench::SmallCases);
BENCHMARK(ContactsBox2DCrowdTrees)->Apply(bench::LargeCases);

}  // namespace
