// Once its buffers have grown, a physics step must not touch the heap: it runs 50 times a
// second over thousands of colliders. This program counts every allocation to check that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/random.hpp"
#include "engine/physics/contact_pass.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace {
// Switched on only around the measured call, so setup code and gtest's own allocations are not
// counted. Neither variable is atomic, so the measured code is expected to run on one thread.
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// Replaces the global operator new for the whole program; the library's default array form calls
// it too and is counted with it. A request for 0 bytes asks malloc for 1, because malloc(0) may
// return null, which would be taken for lack of memory.
void* operator new(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;

namespace {

// Allocations made by f.
template <class F>
long CountAllocations(F&& f) {
    // Starts from zero on each call, so measurements do not add up across tests.
    gAllocations = 0;
    gCounting = true;
    f();
    gCounting = false;
    return gAllocations;
}

// Two crowds marching through each other and a field of food: positions for step k of a loop.
Vec3 CrowdCentre(int crowd, int k) { return {crowd == 0 ? -6.0f + 0.3f * k : 6.0f - 0.3f * k, 0, 0}; }

}  // namespace

TEST(SteadyState, TheContactPassAllocatesNothingOnceWarm) {
    std::vector<ContactProxy> ps;
    Random rng(8);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 150; ++i) {
            ContactProxy p;
            p.shape = WorldShape::Sphere({}, 0.5f);
            // Groups start at 1 because 0 means ungrouped, which is what the food below is meant
            // to be.
            p.group = c + 1;
            p.isTrigger = p.hasBody = true;
            ps.push_back(p);
        }
    for (int i = 0; i < 40; ++i) {
        ContactProxy p;
        p.shape = WorldShape::Sphere({rng.Range(-10.0f, 10.0f), 0, rng.Range(-10.0f, 10.0f)}, 0.5f);
        p.isTrigger = true;
        ps.push_back(p);
    }
    for (size_t i = 0; i < ps.size(); ++i) ps[i].id = static_cast<uint32_t>(i);
    std::vector<Vec3> offsets;
    for (int i = 0; i < 150; ++i) offsets.push_back({rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
    ContactPass pass;
    // One lap takes the crowds through each other: their centres start at -6 and 6 and meet at k =
    // 20, where 0.3 * 20 = 6. Only the first 300 proxies move; the food stays put.
    auto lap = [&] {
        for (int k = 0; k < 40; ++k) {
            for (size_t i = 0; i < 300; ++i)
                ps[i].shape.center = CrowdCentre(static_cast<int>(i / 150), k) + offsets[i % 150];
            pass.Run(ps);
        }
    };
    // The first lap lets the buffers grow to their peak. The second repeats the same positions, so
    // any allocation it makes is not growth for a larger load.
    lap();
    EXPECT_EQ(CountAllocations(lap), 0);
}

using WorldSteadyState = physics_test::PhysicsScene;

TEST_F(WorldSteadyState, AStepAllocatesNothingOnceWarm) {
    std::vector<Transform*> rosters;
    Random rng(9);
    for (int c = 0; c < 2; ++c) {
        GameObject* roster = scene.CreateObject("roster");
        rosters.push_back(roster->transform());
        for (int i = 0; i < 100; ++i) {
            GameObject* unit = scene.CreateObject("unit", roster->transform());
            unit->transform()->SetLocalPosition({rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
            auto* s = unit->AddComponent<SphereCollider>();
            s->SetIsTrigger(true);
            s->SetFilterGroup(c + 1);
            unit->AddComponent<Rigidbody>();
        }
    }
    for (int i = 0; i < 30; ++i) {
        GameObject* food = scene.CreateObject("food");
        food->transform()->SetPosition({rng.Range(-10.0f, 10.0f), 0, rng.Range(-10.0f, 10.0f)});
        food->AddComponent<SphereCollider>()->SetIsTrigger(true);
    }
    auto lap = [&] {
        for (int k = 0; k < 40; ++k) {
            // Only the two rosters are moved; the units are their children and follow, so the step
            // also has to work out their world positions.
            for (int c = 0; c < 2; ++c) rosters[static_cast<size_t>(c)]->SetPosition(CrowdCentre(c, k));
            world.Step(Time::fixedDeltaTime);
        }
    };
    lap();
    EXPECT_EQ(CountAllocations(lap), 0);
}
