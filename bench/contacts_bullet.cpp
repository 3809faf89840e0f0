// The contact pass on Bullet's btDbvtBroadphase, as a Bullet user would set it up for this
// game: every crowd has its own collision filter bit and a mask of every other crowd and the
// food, so that a crowd's own units never become pairs; units' boxes are updated every step and
// the persistent pair cache is read for the candidates, whose spheres are then tested. Bullet
// keeps the cache itself: pairs come when the fattened boxes start to overlap and are cleaned up
// a share of them per step. Debian builds Bullet without its assertions.
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/contact_arena.hpp"

namespace {

using bench::Arena;
using eng::ContactProxy;

// The fastest of the settings tried on this workload (margins 0.02-1, prediction 0-4, deferred
// collision on and off, cleanup shares 10-100 %): a thin margin with boxes stretched along three
// steps' motion, leaves collided as they move, every stale pair dropped at once (each would cost a
// sphere test).
constexpr btScalar kMargin = 0.05f;
constexpr btScalar kPrediction = 3.0f;
constexpr int kCleanupPercent = 100;

btVector3 Min(const ContactProxy& p) {
    return {p.shape.center.x - p.shape.radius, p.shape.center.y - p.shape.radius,
            p.shape.center.z - p.shape.radius};
}
btVector3 Max(const ContactProxy& p) {
    return {p.shape.center.x + p.shape.radius, p.shape.center.y + p.shape.radius,
            p.shape.center.z + p.shape.radius};
}

class BulletContacts {
public:
    explicit BulletContacts(const Arena& arena) : proxies_(&arena.proxies()) {
        gDbvtMargin = kMargin;
        broadPhase_.m_prediction = kPrediction;
        broadPhase_.m_cupdates = kCleanupPercent;
        const std::vector<ContactProxy>& ps = *proxies_;
        const int foodBit = 1 << arena.crowds(), crowdBits = foodBit - 1;
        for (size_t i = 0; i < ps.size(); ++i) {
            const bool food = ps[i].group == 0;
            const int bit = food ? foodBit : 1 << (ps[i].group - 1);
            const int mask = food ? crowdBits : (crowdBits | foodBit) & ~bit;
            handles_.push_back(broadPhase_.createProxy(Min(ps[i]), Max(ps[i]), SPHERE_SHAPE_PROXYTYPE,
                                                       reinterpret_cast<void*>(i), bit, mask, nullptr));
        }
    }
    ~BulletContacts() {
        for (btBroadphaseProxy* h : handles_) broadPhase_.destroyProxy(h, nullptr);
    }
    BulletContacts(const BulletContacts&) = delete;
    BulletContacts& operator=(const BulletContacts&) = delete;

    void Run() {
        const std::vector<ContactProxy>& ps = *proxies_;
        for (size_t i = 0; i < ps.size(); ++i)
            if (ps[i].hasBody) broadPhase_.setAabb(handles_[i], Min(ps[i]), Max(ps[i]), nullptr);
        broadPhase_.calculateOverlappingPairs(nullptr);
        current_.clear();
        const btBroadphasePairArray& pairs = broadPhase_.getOverlappingPairCache()->getOverlappingPairArray();
        for (int k = 0; k < pairs.size(); ++k) {
            const uint32_t a =
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pairs[k].m_pProxy0->m_clientObject));
            const uint32_t b =
                static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pairs[k].m_pProxy1->m_clientObject));
            if (bench::SpheresTouch(ps[a], ps[b])) current_.push_back(eng::ContactPass::PairKey(a, b));
        }
        std::sort(current_.begin(), current_.end());
        touching_.Update(current_);
    }

    const std::vector<uint64_t>& touching() const { return touching_.keys(); }
    bench::Tally tally() const { return touching_.tally(); }

private:
    const std::vector<ContactProxy>* proxies_;
    btDbvtBroadphase broadPhase_;
    std::vector<btBroadphaseProxy*> handles_;
    std::vector<uint64_t> current_;
    bench::TouchingSet touching_;
};

void ContactsBullet(benchmark::State& state) {
    bench::TimePeer(state, [](const Arena& a) { return std::make_unique<BulletContacts>(a); });
}

BENCHMARK(ContactsBullet)->Apply(bench::SmallCases);
BENCHMARK(ContactsBullet)->Apply(bench::LargeCases);

}  // namespace
