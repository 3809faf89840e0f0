#include "engine/physics/contact_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/random.hpp"

using namespace eng;

namespace {

// The defaults give an ungrouped trigger with a body, which can pair with any overlapping proxy;
// tests switch off what they need to.
ContactProxy Sphere(uint32_t id, Vec3 c, float r = 0.5f, int group = 0, bool trigger = true,
                    bool body = true) {
    ContactProxy p;
    p.shape = WorldShape::Sphere(c, r);
    p.id = id;
    p.group = group;
    p.isTrigger = trigger;
    p.hasBody = body;
    return p;
}

// Every pair the pass must report, by testing all of them.
std::vector<uint64_t> BruteForce(const std::vector<ContactProxy>& ps) {
    std::vector<uint64_t> out;
    for (size_t i = 0; i < ps.size(); ++i)
        for (size_t j = i + 1; j < ps.size(); ++j) {
            const ContactProxy &a = ps[i], &b = ps[j];
            // A pair needs a trigger on at least one side and a body on at least one side; the
            // same proxy may supply both.
            if (!(a.isTrigger || b.isTrigger) || !(a.hasBody || b.hasBody)) continue;
            // Group 0 means no group, so two ungrouped proxies are still tested against each
            // other.
            if (a.group != 0 && a.group == b.group) continue;
            if (Overlap(a.shape, b.shape)) out.push_back(ContactPass::PairKey(a.id, b.id));
        }
    // Sorted because touching() is compared element by element, which also checks its order and
    // shows up duplicates.
    std::sort(out.begin(), out.end());
    return out;
}

// Turns index pairs into id keys and checks on the way that side a has the lower id. It must be
// given the same list as the Run that produced the pairs, or the indices would point at other
// proxies.
std::set<uint64_t> Keys(const std::vector<ContactPair>& pairs, const std::vector<ContactProxy>& ps) {
    std::set<uint64_t> out;
    for (ContactPair p : pairs) {
        EXPECT_LT(ps[p.a].id, ps[p.b].id) << "side a must hold the lower id";
        out.insert(ContactPass::PairKey(ps[p.a].id, ps[p.b].id));
    }
    return out;
}

// A crowd-like field: clusters of small grouped spheres, ungrouped food, a few large or odd
// shapes unless it is spheres only, mixed trigger and body flags.
std::vector<ContactProxy> RandomField(Random& rng, int groups, int count, bool spheresOnly = false) {
    std::vector<ContactProxy> ps;
    std::vector<Vec3> centres;
    for (int g = 0; g < groups; ++g)
        centres.push_back({rng.Range(-12.0f, 12.0f), 0, rng.Range(-12.0f, 12.0f)});
    for (int i = 0; i < count; ++i) {
        ContactProxy p;
        int kind = spheresOnly ? 0 : rng.Range(0, 20);
        int g = rng.Range(0, groups + 1);  // groups + 1 stands for ungrouped
        Vec3 c = g < groups
                     ? centres[static_cast<size_t>(g)] +
                           Vec3(rng.Range(-4.0f, 4.0f), rng.Range(-0.3f, 0.3f), rng.Range(-4.0f, 4.0f))
                     : Vec3(rng.Range(-15.0f, 15.0f), rng.Range(-0.5f, 0.5f), rng.Range(-15.0f, 15.0f));
        if (kind < 15) {
            p.shape = WorldShape::Sphere(c, rng.Range(0.2f, 0.7f));  // some wider than a cell
        } else if (kind < 17) {
            Vec3 d{0, rng.Range(0.1f, 1.0f), 0};
            p.shape = WorldShape::Capsule(c - d, c + d, rng.Range(0.2f, 0.4f));
        } else if (kind < 19) {
            p.shape = WorldShape::Box(c, {rng.Range(0.1f, 0.4f), 0.5f, rng.Range(0.1f, 0.4f)},
                                      Quat::Euler(0, rng.Range(0.0f, 90.0f), 0));
        } else {
            p.shape = WorldShape::Box(c, {rng.Range(1.0f, 6.0f), 1.0f, rng.Range(1.0f, 6.0f)},
                                      Quat::Euler(0, rng.Range(0.0f, 90.0f), 0));
        }
        p.group = g < groups ? g + 1 : 0;
        p.isTrigger = rng.Range(0, 4) != 0;
        p.hasBody = rng.Range(0, 3) != 0;
        p.id = static_cast<uint32_t>(i);
        ps.push_back(p);
    }
    return ps;
}

}  // namespace

// The grid must find exactly the pairs an all-pairs test finds, including large shapes, sparse
// buckets and more groups than the pass keeps apart. Fields of spheres only have buckets of
// spheres alone, which skip some tests per pair when flags and groups allow it.
TEST(ContactPass, FindsTheSamePairsAsTestingAllPairs) {
    struct Case {
        int groups, count;
        bool spheresOnly;
    };
    const Case cases[] = {{1, 60, false},    {4, 400, false}, {12, 900, false},
                          {150, 900, false}, {4, 400, true},  {150, 900, true}};
    Random rng(99);
    for (const Case& c : cases)
        for (int round = 0; round < 4; ++round) {
            std::vector<ContactProxy> ps = RandomField(rng, c.groups, c.count, c.spheresOnly);
            std::shuffle(ps.begin(), ps.end(), std::mt19937(static_cast<unsigned>(round)));
            ContactPass pass;
            pass.Run(ps);
            std::vector<uint64_t> expected = BruteForce(ps);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(pass.touching(), expected) << c.groups << " groups, " << c.count << " proxies";
        }
}

// Many pairs, with ids dense, spread up to 2^16 or beyond it: the pairs still come out in key
// order.
TEST(ContactPass, SortsManyPairsWhateverTheIds) {
    const uint32_t strides[] = {1, 29, 90};
    for (uint32_t stride : strides) {
        Random rng(7);
        std::vector<ContactProxy> ps = RandomField(rng, 3, 2000);
        for (ContactProxy& p : ps) p.id *= stride;
        std::shuffle(ps.begin(), ps.end(), std::mt19937(stride));
        ContactPass pass;
        pass.Run(ps);
        std::vector<uint64_t> expected = BruteForce(ps);
        ASSERT_GT(expected.size(), 500u);
        EXPECT_EQ(pass.touching(), expected) << "id stride " << stride;
    }
}

// A zone over a field of apart units with shuffled ids: its many keys come out of the grid in
// no id order, and still end up in key order.
TEST(ContactPass, SortsALongRunOfOneLowerId) {
    std::vector<ContactProxy> ps;
    ContactProxy zone;
    zone.shape = WorldShape::Box({0, 0, 0}, {30, 1, 30});
    zone.isTrigger = true;
    ps.push_back(zone);
    std::vector<uint32_t> ids(900);
    for (uint32_t i = 0; i < ids.size(); ++i) ids[i] = i + 1;
    std::shuffle(ids.begin(), ids.end(), std::mt19937(3));
    for (int i = 0; i < 900; ++i)
        ps.push_back(Sphere(ids[static_cast<size_t>(i)], {(i % 30) * 1.5f - 22, 0, (i / 30) * 1.5f - 22}));
    ContactPass pass;
    pass.Run(ps);
    ASSERT_EQ(pass.touching().size(), 900u);
    EXPECT_EQ(pass.touching(), BruteForce(ps));
}

// Over moving steps, began and ended are exactly the set differences of touching pairs.
TEST(ContactPass, BeganAndEndedAreTheChangesBetweenRuns) {
    Random rng(5);
    std::vector<ContactProxy> ps = RandomField(rng, 5, 500);
    std::vector<Vec3> velocity;
    for (size_t i = 0; i < ps.size(); ++i)
        velocity.push_back({rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f)});
    ContactPass pass;
    std::set<uint64_t> previous;
    size_t began = 0, ended = 0;
    for (int step = 0; step < 60; ++step) {
        // Each axis changes by at most 3 * 0.02 = 0.06 in a step and 3.6 over the 60 steps, so
        // contacts form and break gradually.
        for (size_t i = 0; i < ps.size(); ++i) ps[i].shape.center += velocity[i] * 0.02f;
        pass.Run(ps);
        std::set<uint64_t> now(pass.touching().begin(), pass.touching().end());
        // The expected changes come from this run's touching() and the one before: began is now
        // without previous, ended is previous without now.
        std::set<uint64_t> expectBegan, expectEnded;
        std::set_difference(now.begin(), now.end(), previous.begin(), previous.end(),
                            std::inserter(expectBegan, expectBegan.end()));
        std::set_difference(previous.begin(), previous.end(), now.begin(), now.end(),
                            std::inserter(expectEnded, expectEnded.end()));
        ASSERT_EQ(Keys(pass.began(), ps), expectBegan) << "step " << step;
        ASSERT_EQ(Keys(pass.ended(), ps), expectEnded) << "step " << step;
        began += expectBegan.size();
        ended += expectEnded.size();
        // Must follow the comparisons, which still need the set from the step before.
        previous = now;
    }
    // Makes sure the motion really caused changes, so the comparisons above were not made on empty
    // sets.
    EXPECT_GT(began, 20u);
    EXPECT_GT(ended, 20u);
}

TEST(ContactPass, APairThatKeepsTouchingBeginsOnce) {
    // The centres are 0.8 apart and the radii add up to 1, so the spheres overlap. The second has
    // no body, and the first one's is enough for the pair.
    std::vector<ContactProxy> ps = {Sphere(0, {0, 0, 0}), Sphere(1, {0.8f, 0, 0}, 0.5f, 0, true, false)};
    ContactPass pass;
    pass.Run(ps);
    ASSERT_EQ(pass.began().size(), 1u);
    EXPECT_EQ(pass.began()[0], (ContactPair{0, 1}));
    for (int step = 0; step < 3; ++step) {
        // Moves towards the other sphere: the distance shrinks to 0.7, 0.6 and 0.5, so the contact
        // holds without a break.
        ps[0].shape.center.x += 0.1f;  // still touching
        pass.Run(ps);
        EXPECT_TRUE(pass.began().empty());
        EXPECT_TRUE(pass.ended().empty());
    }
    // Now 2.2 apart, more than the radii's sum of 1, with both proxies still in the list: this is
    // a real exit.
    ps[0].shape.center.x = 3;
    pass.Run(ps);
    EXPECT_TRUE(pass.began().empty());
    ASSERT_EQ(pass.ended().size(), 1u);
}

// A collider leaving play (its proxy absent) ends its pairs silently; back in play under a new
// id while still overlapping, it begins again at once.
TEST(ContactPass, AbsentProxiesDropOutSilentlyAndComeBackWithAnEnter) {
    std::vector<ContactProxy> ps = {Sphere(0, {0, 0, 0}, 0.5f, 1), Sphere(1, {0.5f, 0, 0}, 0.5f, 2)};
    ContactPass pass;
    pass.Run(ps);
    ASSERT_EQ(pass.began().size(), 1u);

    // Holds only the proxy with id 1, now at index 0, so the pass has to recognise it by id and
    // not by position.
    std::vector<ContactProxy> without = {ps[1]};
    pass.Run(without);
    EXPECT_TRUE(pass.ended().empty()) << "a pair whose side left play must not end with an exit";
    EXPECT_TRUE(pass.touching().empty());

    // The returning proxy keeps index 0 but has the higher id now, so the pair must be reported
    // with sides swapped, as ids 1 and 2.
    ps[0].id = 2;
    pass.Run(ps);
    ASSERT_EQ(pass.began().size(), 1u);
    EXPECT_EQ(ContactPass::PairKey(ps[pass.began()[0].a].id, ps[pass.began()[0].b].id),
              ContactPass::PairKey(1, 2));
}

TEST(ContactPass, PairsNeedATriggerABodyAndDifferentGroups) {
    struct Case {
        const char* what;
        int groupA, groupB;
        bool triggerA, triggerB, bodyA, bodyB;
        bool pairs;
    };
    const Case cases[] = {
        {"trigger with body, plain static", 0, 0, true, false, true, false, true},
        {"static trigger, solid body", 0, 0, true, false, false, true, true},
        {"two solids", 0, 0, false, false, true, true, false},
        {"two static triggers", 0, 0, true, true, false, false, false},
        {"same crowd", 3, 3, true, true, true, true, false},
        {"different crowds", 3, 4, true, true, true, true, true},
        {"crowd and ungrouped food", 3, 0, true, true, true, false, true},
    };
    // The spheres are 0.6 apart with radii adding up to 1, so they overlap in each case and only
    // groups and flags decide the outcome.
    for (const Case& c : cases) {
        std::vector<ContactProxy> ps = {Sphere(0, {0, 0, 0}, 0.5f, c.groupA, c.triggerA, c.bodyA),
                                        Sphere(1, {0.6f, 0, 0}, 0.5f, c.groupB, c.triggerB, c.bodyB)};
        ContactPass pass;
        pass.Run(ps);
        EXPECT_EQ(pass.touching().size(), c.pairs ? 1u : 0u) << c.what;
    }
}

// Two crowds standing in each other: only the cross pairs come out, in id order, whatever
// order the proxies arrive in.
TEST(ContactPass, ReportsInIdOrderWhateverTheInputOrder) {
    // Each crowd is a 10 by 10 grid with a spacing of 0.9, less than the diameter of 1, so
    // neighbours within a crowd overlap and only the group rule keeps them out. Crowd 2 is shifted
    // by 0.45 in x, which sets it among crowd 1.
    std::vector<ContactProxy> ps;
    uint32_t id = 0;
    for (int g = 1; g <= 2; ++g)
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z)
                ps.push_back(Sphere(id++, {x * 0.9f + (g == 2 ? 0.45f : 0.0f), 0, z * 0.9f}, 0.5f, g));
    ContactPass first;
    first.Run(ps);
    std::vector<uint64_t> order;
    for (ContactPair p : first.began()) order.push_back(ContactPass::PairKey(ps[p.a].id, ps[p.b].id));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    // The upper 32 bits of a key hold the lower id. Crowd 1 has ids 0 to 99 and crowd 2 has 100 to
    // 199, so a cross pair's lower id is below 100.
    for (uint64_t key : order) EXPECT_LT(key >> 32, 100u) << "a pair within crowd 2";
    EXPECT_EQ(order.size(), first.touching().size());

    std::shuffle(ps.begin(), ps.end(), std::mt19937(4));
    ContactPass second;
    second.Run(ps);
    std::vector<uint64_t> again;
    // The keys are not sorted here: began() itself must come out in the same order for the
    // shuffled list.
    for (ContactPair p : second.began()) again.push_back(ContactPass::PairKey(ps[p.a].id, ps[p.b].id));
    EXPECT_EQ(again, order);
}

// A proxy wider than a cell (a ground box, a finish zone) is kept apart and still meets
// every bucket.
TEST(ContactPass, LargeShapesMeetEveryCrowd) {
    std::vector<ContactProxy> ps;
    ContactProxy zone;
    zone.shape = WorldShape::Box({0, 0, 0}, {50, 1, 50});
    zone.isTrigger = true;
    zone.id = 0;
    ps.push_back(zone);
    // The crowds stand at x = -20, 0 and 20, all inside the zone. The spheres are solids with
    // bodies, so the zone is the trigger in each pair.
    uint32_t id = 1;
    for (int g = 1; g <= 3; ++g)
        for (int i = 0; i < 20; ++i)
            ps.push_back(Sphere(id++, {g * 20.0f - 40, 0, i * 1.0f - 10}, 0.5f, g, false));
    ContactPass pass;
    pass.Run(ps);
    // One pair for each of the 3 * 20 spheres. The spheres add none among themselves, as no
    // trigger is involved.
    EXPECT_EQ(pass.touching().size(), 60u);
}
