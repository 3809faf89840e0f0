// The crowd's speed: the count rule of the player's crowd, the speed operations and the measured speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;

namespace {
// The counts at which the player's crowd changes speed with the default settings.
const std::vector<int> kSteps = {15, 30, 45, 60, 75, 90, 105};

bool IsStep(int count) { return std::find(kSteps.begin(), kSteps.end(), count) != kSteps.end(); }

class CrowdSpeed : public ::testing::Test {
protected:
    // The crowd starts with one unit, and the unit count for speed is set inside the builder so
    // that it is in place before the first frame. The speed is set to 7 only after that frame,
    // because a fresh crowd starts at 0 (see the fresh crowd test below) and the expected values
    // here count from 7.
    void Build(bool player, int unitCountForSpeed = 15) {
        arena.Load([&](Scene& s) {
            rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1, player);
            rig.crowd->_unitCountForSpeed = unitCountForSpeed;
        });
        arena.Frames(1);
        rig.crowd->SetUnitSpeed(7);
    }
    // A new unit under the roster, joined through the crowd's list (as a split does).
    game::PLayerMovement* Grow() {
        // No frame runs here, so the new unit is listed but has not started. Joining through
        // AddUnitToList is what makes the crowd apply its count rule.
        GameObject* unit = arena.scene.Instantiate(rig.crowd->GetUnitTemplate(), rig.roster->transform());
        auto* mover = unit->GetComponent<game::PLayerMovement>();
        rig.crowd->AddUnitToList(mover);
        return mover;
    }
    // Valid only after Build(true): MakeCrowd adds the steering to the player's crowd alone, and
    // for an AI crowd this would dereference null.
    float steering() const { return rig.crowd->GetComponent<game::CrowdMovementMain>()->_speed; }

    CrowdArena arena;
    CrowdRig rig;
};
}  // namespace

// The seven steps of 0.3 lift 7 to 9.1 at 105. Growth goes on to 121 to show that 120 is not an
// eighth step, and the way down mirrors it back to 7.
TEST_F(CrowdSpeed, PlayerCrowdSpeedsUpAtEachStepCountUpTo105AndSlowsDownWhenFallingFromOne) {
    Build(true);
    float expected = 7;
    for (int count = 2; count <= 121; ++count) {
        Grow();
        if (IsStep(count)) expected += 0.3f;
        ASSERT_NEAR(rig.crowd->GetSpeed(), expected, 1e-4f) << "grown to " << count;
    }
    EXPECT_NEAR(expected, 9.1f, 1e-4f);
    for (int count = 121; count >= 2; --count) {
        // Taking the last index keeps the removal in range. The rule looks at the count before the
        // removal, so going from 105 to 104 lowers the speed and going from 106 to 105 does not.
        rig.crowd->RemoveUnitFromList(count - 1);
        if (IsStep(count)) expected -= 0.3f;  // lowered before the count drops
        ASSERT_NEAR(rig.crowd->GetSpeed(), expected, 1e-4f) << "fell from " << count;
    }
}

TEST_F(CrowdSpeed, AStepReachesTheRosterTheSteeringAndEveryActiveUnit) {
    Build(true);
    for (int count = 2; count <= 13; ++count) Grow();
    game::PLayerMovement* benched = Grow();
    // Units drop out of the list at the formation step, and no frame runs here, so the inactive
    // fourteenth unit still counts and the next one makes 15. Its speed of 1 is a marker that the
    // step must leave alone.
    benched->gameObject()->SetActive(false);
    benched->SetSpeed(1);
    game::PLayerMovement* fifteenth = Grow();

    EXPECT_NEAR(rig.crowd->GetSpeed(), 7.3f, 1e-5f);
    EXPECT_NEAR(rig.roster->_baseSpeed, 7.3f, 1e-5f);
    EXPECT_NEAR(steering(), 7.3f, 1e-5f);
    EXPECT_NEAR(fifteenth->GetSpeed(), 7.3f, 1e-5f);
    EXPECT_NEAR(rig.unit(0)->GetSpeed(), 7.3f, 1e-5f);
    EXPECT_FLOAT_EQ(benched->GetSpeed(), 1.0f);
}

TEST_F(CrowdSpeed, TheRaiseStartsAtUnitCountForSpeedButTheSlowDownStillActsFrom15) {
    Build(true, 30);
    for (int count = 2; count <= 15; ++count) Grow();
    EXPECT_FLOAT_EQ(rig.crowd->GetSpeed(), 7.0f);
    for (int count = 16; count <= 30; ++count) Grow();
    EXPECT_NEAR(rig.crowd->GetSpeed(), 7.3f, 1e-5f);
    // Sixteen removals, from 30 down to 14 units, so both 30 and 15 are passed as counts to fall
    // from.
    for (int count = 30; count >= 15; --count) rig.crowd->RemoveUnitFromList(0);
    EXPECT_FLOAT_EQ(rig.crowd->GetSpeed(), 7.0f);  // 7.3 - 0.3 at 30, then 7 held at the floor at 15
}

// Growth passes 15 and 30 and the removal falls from 30, all of which would move a player's crowd.
// The roster keeps its 9, where a player's step would have overwritten it.
TEST_F(CrowdSpeed, AICrowdsKeepTheirSpeedWhateverTheCount) {
    Build(false);
    for (int count = 2; count <= 30; ++count) Grow();
    rig.crowd->RemoveUnitFromList(0);
    EXPECT_FLOAT_EQ(rig.crowd->GetSpeed(), 7.0f);
    EXPECT_FLOAT_EQ(rig.roster->_baseSpeed, 9.0f);
}

// The base speed is held between 7 and 15. For example, 14.9 + 1 gives 15.9 and lands on 15, and 7
// - 2 gives 5 and lands on 7.
TEST_F(CrowdSpeed, SpeedOperationsClampTheBaseSpeedButHandTheSteeringTheirOwnValue) {
    Build(true);
    struct Case {
        float set, add;
        float base, steering;
    };
    const Case kCases[] = {
        {5, 0, 7, 5},  // SetUnitSpeed(5): base held at the floor, steering takes 5
        {10, 0, 10, 10},
        {20, 0, 15, 20},
        {10, 0.3f, 10.3f, 10.3f},  // AddUnitSpeed hands the steering the clamped base speed
        {14.9f, 1, 15, 15},
        {7, -2, 7, 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "set " << c.set << " add " << c.add);
        rig.crowd->SetUnitSpeed(c.set);
        // A zero add has to be skipped, since AddUnitSpeed would hand the steering the clamped
        // base: the first case would then read 7 instead of 5.
        if (c.add != 0) rig.crowd->AddUnitSpeed(c.add);
        EXPECT_NEAR(rig.crowd->GetSpeed(), c.base, 1e-5f);
        EXPECT_NEAR(steering(), c.steering, 1e-5f);
        EXPECT_FLOAT_EQ(rig.roster->_baseSpeed, 9.0f);  // neither touches the roster or the units
    }
}

TEST_F(CrowdSpeed, AFreshCrowdTakesItsFirstUnitsSpeedWhichACopyHoldsAtZeroUntilItStarts) {
    // Loaded without Build, whose SetUnitSpeed(7) would hide the starting value.
    arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1, true); });
    arena.Frames(1);
    EXPECT_FLOAT_EQ(rig.crowd->GetSpeed(), 0.0f);
    EXPECT_FLOAT_EQ(rig.unit(0)->GetSpeed(), 9.0f);  // the copy has started since: its roster's speed
    // One raise from there lands on the floor of 7.
    for (int count = 2; count <= 15; ++count) Grow();
    EXPECT_FLOAT_EQ(rig.crowd->GetSpeed(), 7.0f);
}

TEST_F(CrowdSpeed, TheTemplateSpeedIsTheTemplatesOwnCopiesStillStartFromTheRoster) {
    Build(false);
    rig.crowd->ChangeUnitTemplateSpeed(4);
    EXPECT_FLOAT_EQ(rig.crowd->GetUnitTemplate()->GetComponent<game::PLayerMovement>()->GetSpeed(), 4.0f);
    GameObject* unit = arena.scene.Instantiate(rig.crowd->GetUnitTemplate(), rig.roster->transform());
    auto* mover = unit->GetComponent<game::PLayerMovement>();
    EXPECT_FLOAT_EQ(mover->GetSpeed(), 0.0f);
    arena.Frames(1);
    EXPECT_FLOAT_EQ(mover->GetSpeed(), 9.0f);
}

// Each frame moves the node by 0.1 in 0.02 s, which is 5 per second. The last frame, without a
// move, must read 0 at once, so the value covers one frame and is not smoothed. An AI crowd is
// used because it has no steering that could move the node too.
TEST_F(CrowdSpeed, TheMeasuredSpeedIsTheNodesDistancePerFrameTime) {
    Build(false);
    for (int i = 0; i < 3; ++i) {
        rig.crowd->transform()->SetPosition(rig.crowd->transform()->position() + eng::Vec3{0.1f, 0, 0});
        arena.Frames(1);
        EXPECT_NEAR(rig.crowd->unitSpeed(), 0.1f / kFrame, 1e-3f);
    }
    arena.Frames(1);
    EXPECT_NEAR(rig.crowd->unitSpeed(), 0.0f, 1e-6f);
}
