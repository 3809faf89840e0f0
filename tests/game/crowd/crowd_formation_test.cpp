// The crowd's ring formation, its unit list and the per-frame formation step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/noise.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;
using eng::Vec3;

namespace {
constexpr float kPi = 3.1415927f;

// The noise shift n of a generated point, which moves it along the x-z diagonal off its ring.
struct Shift {
    float x, z;
};
Shift ShiftOffRing(Vec3 local, float angle, float radius) {
    return {local.x - std::cos(angle) * radius, local.z - std::sin(angle) * radius};
}
}  // namespace

TEST(CrowdFormation, StartUpLaysOutTenSingleRingsOfGrowingSizeAndRadius) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {5, 0, -3}, 1); });
    arena.Frames(1);

    const auto& points = rig.crowd->allPoints;
    ASSERT_EQ(points.size(), 370u);
    size_t index = 0;
    for (int layer = 0; layer < 10; ++layer) {
        const int q = 10 + 6 * layer;
        const float radius = 2.0f + static_cast<float>(layer);
        for (int j = 0; j < q; ++j, ++index) {
            SCOPED_TRACE(::testing::Message() << "layer " << layer << " point " << j);
            eng::Transform* p = points[index].get();
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->gameObject()->name, "point");
            EXPECT_EQ(p->parent(), rig.crowd->mainChild.get());
            const Vec3 local = p->localPosition();
            const float angle = static_cast<float>(j) * kPi * 2.0f / static_cast<float>(q);
            const Shift n = ShiftOffRing(local, angle, radius);
            EXPECT_NEAR(n.x, n.z, 1e-4f);
            EXPECT_GE(n.x, -1e-4f);
            EXPECT_LE(n.x, 1.0f + 1e-4f);
            EXPECT_EQ(local.y, 0.0f);
            // The noise frequency is 1 for the first layer, then 0, 0.1, 0.2 ...
            const float x = std::cos(angle) * radius, z = std::sin(angle) * radius;
            const float frequency[] = {1.0f, 0.0f, 0.1f};
            if (layer < 3) {
                EXPECT_NEAR(n.x, eng::Noise::Perlin(frequency[layer] * x, frequency[layer] * z), 1e-4f);
            }
        }
    }
    // The next layer would be the eleventh.
    EXPECT_FLOAT_EQ(rig.crowd->_radius, 12.0f);
    EXPECT_EQ(rig.crowd->_amount, 70);
}

TEST(CrowdFormation, LayerSettingsShapeRingsSpiralsAndOffsets) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1);
        rig.crowd->_noise = 0;  // Perlin noise at the origin: the first layer shifts by exactly 0.5
        rig.crowd->_rings = 2;
        rig.crowd->_amount = 11;  // 5 per ring: the remainder is dropped
        rig.crowd->_ringOffset = 1.5f;
        rig.crowd->_nthOffset = kPi / 5;
        rig.crowd->_radiusGrowthMultiplier = 0.25f;
        rig.crowd->Spread = 2;
    });
    arena.Frames(1);

    struct Expected {
        size_t index;
        float angle, radius;
    };
    const Expected kFirstLayer[] = {
        {0, 0, 2.0f},           {1, 2 * kPi / 5, 2.25f}, {4, 8 * kPi / 5, 3.0f},
        {5, kPi / 5, 3.5f},  // the odd ring is turned by _nthOffset and starts 1.5 further out
        {9, 9 * kPi / 5, 4.5f},
    };
    for (const Expected& e : kFirstLayer) {
        SCOPED_TRACE(::testing::Message() << "point " << e.index);
        const Vec3 local = rig.crowd->allPoints[e.index]->localPosition();
        EXPECT_NEAR(local.x, (std::cos(e.angle) * e.radius + 0.5f) * 2, 1e-4f);
        EXPECT_NEAR(local.z, (std::sin(e.angle) * e.radius + 0.5f) * 2, 1e-4f);
    }
    // Every layer adds 6 points over both rings: 5, 8, 11, ... per ring.
    size_t total = 0;
    for (int layer = 0; layer < 10; ++layer) total += static_cast<size_t>(2 * ((11 + 6 * layer) / 2));
    EXPECT_EQ(rig.crowd->allPoints.size(), total);
}

TEST(CrowdFormation, WithoutRingsALayerAddsNoPointsButStillGrows) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1);
        rig.crowd->_rings = 0;
    });
    arena.Frames(1);
    EXPECT_TRUE(rig.crowd->allPoints.empty());
    // Ten layers at start, and one more in the first step for the unit that found no point.
    EXPECT_FLOAT_EQ(rig.crowd->_radius, 13.0f);
    EXPECT_EQ(rig.crowd->_amount, 76);
}

TEST(CrowdFormation, AuthoredPointsComeFirstNearestFirstAndTheEarlierOfEqualsFirst) {
    CrowdArena arena;
    CrowdRig rig;
    const char* names[] = {"far", "near", "middle", "near-too"};
    const Vec3 offsets[] = {{3, 0, 0}, {0, 0, 1}, {0, 0, -2}, {-1, 0, 0}};
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {10, 0, 4}, 1);
        for (int i = 0; i < 4; ++i)
            s.CreateObject(names[i], rig.crowd->mainChild.get())->transform()->SetLocalPosition(offsets[i]);
    });
    arena.Frames(1);

    const auto& points = rig.crowd->allPoints;
    ASSERT_EQ(points.size(), 374u);
    EXPECT_EQ(points[0]->gameObject()->name, "near");
    EXPECT_EQ(points[1]->gameObject()->name, "near-too");
    EXPECT_EQ(points[2]->gameObject()->name, "middle");
    EXPECT_EQ(points[3]->gameObject()->name, "far");
    EXPECT_EQ(points[4]->gameObject()->name, "point");
}

TEST(CrowdFormation, UnitsWithoutAPointWaitWhileTheFormationGrowsALayerForEach) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 3);
        rig.crowd->_rings = 0;  // start without any point
    });
    arena.Frames(1);
    ASSERT_TRUE(rig.crowd->allPoints.empty());
    rig.crowd->_rings = 1;
    rig.crowd->_amount = 1;
    const Vec3 before[] = {rig.unit(0)->transform()->position(), rig.unit(1)->transform()->position(),
                           rig.unit(2)->transform()->position()};

    arena.Frames(1);
    // Unit 0 found no point (layer of 1 laid out), unit 1 found none (layer of 7), unit 2 walked.
    EXPECT_EQ(rig.crowd->allPoints.size(), 8u);
    EXPECT_EQ(rig.unit(0)->transform()->position(), before[0]);
    EXPECT_EQ(rig.unit(1)->transform()->position(), before[1]);
    EXPECT_NE(rig.unit(2)->transform()->position(), before[2]);

    arena.Frames(1);
    EXPECT_EQ(rig.crowd->allPoints.size(), 8u);
    EXPECT_NE(rig.unit(0)->transform()->position(), before[0]);
}

TEST(CrowdFormation, SpreadNodeScaleAndTurnActOnThePointsAndSoOnTheUnits) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1);
        rig.crowd->Spread = 3;
    });
    arena.Frames(1);
    eng::Transform* point = rig.crowd->allPoints[0].get();
    const Vec3 local = point->localPosition();
    rig.crowd->transform()->SetLocalScale({2, 1, 2});
    rig.crowd->transform()->SetEulerAngles({0, 90, 0});
    const Vec3 world = point->position();
    // Turning by 90 degrees about y maps local (x, z) to world (z, -x), after the node's scale.
    EXPECT_NEAR(world.x, local.z * 2, 1e-4f);
    EXPECT_NEAR(world.z, -local.x * 2, 1e-4f);
}

TEST(CrowdFormation, ALostUnitLeavesTheListOnTheNextStepAndTheRestCloseTheGap) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 5); });
    arena.Frames(1);
    game::PLayerMovement* second = rig.unit(1);
    game::PLayerMovement* third = rig.unit(2);
    second->gameObject()->SetActive(false);
    const Vec3 thirdAt = third->transform()->position();

    arena.Frames(1);
    EXPECT_EQ(rig.count(), 4);
    EXPECT_EQ(rig.crowd->allUnits.size(), 4u);
    EXPECT_FALSE(rig.crowd->UnitInList(second));
    EXPECT_EQ(rig.crowd->GetUnitIndex(third), 1);
    EXPECT_EQ(third->transform()->position(), thirdAt);  // moved down: not handled again that frame

    arena.RunFor(1.0f);
    const Vec3 target = rig.crowd->allPoints[1]->position();
    // It runs at its own speed until it is within 0.4; an AI crowd's pace there is its base speed,
    // which a fresh crowd took from a copy that had not started yet: 0.
    EXPECT_LT(Vec3::Distance(third->transform()->position(), target), 0.4f);
}

TEST(CrowdFormation, AnEmptyCrowdDestroysItsHolderAtItsFirstFrameAndTheRosterAsksForARefresh) {
    CrowdArena arena;
    CrowdRig rig;
    RatingProbe* probe = nullptr;
    arena.Load([&](Scene& s) {
        probe = s.CreateObject("Match")->AddComponent<RatingProbe>();
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 0);
        rig.roster->_uIFunctions = probe;
    });
    arena.Frames(1);
    EXPECT_FALSE(rig.holder);
    EXPECT_FALSE(rig.crowd);
    EXPECT_FALSE(rig.roster);
    EXPECT_EQ(probe->refreshes, 1);
}

TEST(CrowdFormation, ScoreTextShowsTheCount) {
    CrowdArena arena;
    CrowdRig rig;
    eng::Text* label = nullptr;
    arena.Load([&](Scene& s) {
        rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 3);
        label = s.CreateObject("Score")->AddComponent<eng::Text>();
        rig.crowd->_scoreText = label;
    });
    arena.Frames(1);
    EXPECT_EQ(label->text, "3");
    rig.unit(0)->gameObject()->SetActive(false);
    arena.Frames(2);
    EXPECT_EQ(label->text, "2");
}

TEST(CrowdFormation, UnitListOperations) {
    CrowdArena arena;
    CrowdRig rig;
    arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 3); });
    arena.Frames(1);
    game::PLayerMovement* a = rig.unit(0);
    game::PLayerMovement* b = rig.unit(1);
    GameObject* extra = arena.scene.Instantiate(rig.crowd->GetUnitTemplate(), rig.roster->transform());
    auto* outsider = extra->GetComponent<game::PLayerMovement>();

    EXPECT_EQ(rig.crowd->GetUnitIndex(b), 1);
    EXPECT_EQ(rig.crowd->GetUnitIndex(outsider), -1);
    rig.crowd->ChangeUnit(b, outsider);
    EXPECT_EQ(rig.crowd->GetUnitIndex(outsider), 1);
    EXPECT_FALSE(rig.crowd->UnitInList(b));
    EXPECT_EQ(rig.count(), 3);

    // Out-of-range removals change nothing.
    rig.crowd->RemoveUnitFromList(3);
    rig.crowd->RemoveUnitFromList(-1);
    EXPECT_EQ(rig.count(), 3);
    rig.crowd->RemoveUnitFromList(0);
    EXPECT_EQ(rig.count(), 2);
    EXPECT_FALSE(rig.crowd->UnitInList(a));

    rig.crowd->SetUnitNames();
    EXPECT_EQ(rig.unit(0)->gameObject()->name, "0");
    EXPECT_EQ(rig.unit(1)->gameObject()->name, "1");
}
