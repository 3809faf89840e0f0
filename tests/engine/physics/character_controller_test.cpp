/*
 * Walks a CharacterController through small scenes of boxes and checks where it ends up, what its
 * collision flags say and which trigger messages appear. Move changes the position at once, while
 * trigger contacts are raised only by the next Step of the physics world. The helpers attach a
 * TriggerLog writing to one shared log, and Take hands over the lines logged so far, so the order
 * of Walk, Step and Take matters in the trigger tests.
 */
#include "engine/physics/character_controller.hpp"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "tests/engine/core/test_util.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

using namespace eng;
using namespace physics_test;

namespace {

class CharacterMoves : public PhysicsScene {
protected:
    /// A controller of radius 0.5 and height 2 standing on the ground at (x, 0, z).
    CharacterController* Character(Vec3 at) {
        GameObject* o = scene.CreateObject("giant");
        o->transform()->SetPosition(at);
        auto* cc = o->AddComponent<CharacterController>();
        // Half the height of 2, which puts the object's origin at the feet: position().y is then
        // the height of the surface it stands on.
        cc->SetCenter({0, 1, 0});
        o->AddComponent<TriggerLog>(&log);
        return cc;
    }
    GameObject* Box(const std::string& name, Vec3 centre, Vec3 size, bool trigger = false, Quat turn = {}) {
        GameObject* o = scene.CreateObject(name);
        // The position is the middle of the box, so its top lies at centre.y + size.y / 2 and its
        // faces half a size away.
        o->transform()->SetPosition(centre);
        o->transform()->SetRotation(turn);
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetIsTrigger(trigger);
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    /// Moves by total in steps of at most 0.1, as a frame-by-frame walk does.
    uint32_t Walk(CharacterController* cc, Vec3 total, int steps) {
        uint32_t flags = 0;
        // Flags are joined over the whole walk, so a touch in any single step shows in the result.
        // The step length is total / steps: (4, 0, 3) in 40 steps moves 0.125 at a time.
        for (int i = 0; i < steps; ++i) flags |= cc->Move(total / static_cast<float>(steps));
        return flags;
    }
};

}  // namespace

// Walking diagonally into a wall: the part of the motion across the wall is stopped, the part
// along it is kept.
TEST_F(CharacterMoves, SlidesAlongASolidBox) {
    struct Case {
        const char* what;
        Quat turn;
        Vec3 motion;
        int steps;
    };
    // Both cases expect the same end point: x = 1.5 - 0.5 = 1.0 at the wall and the full 3 along
    // z, however the motion is divided.
    const Case cases[] = {
        {"in small steps", Quat::identity(), {4, 0, 3}, 40},
        {"in one long move", Quat::identity(), {4, 0, 3}, 1},
    };
    for (const Case& c : cases) {
        GameObject* wall = Box("wall", {2, 1, 0}, {1, 2, 40});  // face at x = 1.5
        CharacterController* cc = Character({0, 0, 0});
        uint32_t flags = Walk(cc, c.motion, c.steps);
        Vec3 p = cc->transform()->position();
        EXPECT_NEAR(p.x, 1.0f, 1e-3f) << c.what << ": stopped with the radius against the face";
        EXPECT_NEAR(p.z, 3.0f, 1e-3f) << c.what << ": slid the whole way along the wall";
        EXPECT_NEAR(p.y, 0.0f, 1e-4f) << c.what;
        EXPECT_TRUE(flags & CollisionFlags::Sides) << c.what;
        // The cases share one scene, so this wall and character are taken out before the next pair
        // is placed on the same spot.
        wall->SetActive(false);
        cc->gameObject()->SetActive(false);
    }
}

TEST_F(CharacterMoves, SlidesAroundATurnedBoxAndIgnoresTriggers) {
    // Turned by 45 degrees, the pillar points a corner at the walker; half its diagonal is 0.7 *
    // 1.414 = 0.99. The walker starts 0.05 off the axis, which decides the side it slides to, and
    // needs x of about 0.99 + 0.5 = 1.49 to get past.
    Box("pillar", {0, 1, 3}, {1.4f, 2, 1.4f}, false, Quat::Euler(0, 45, 0));
    Box("zone", {0, 1, 6}, {4, 2, 1}, true);
    CharacterController* cc = Character({0.05f, 0, 0});
    Walk(cc, {0, 0, 10}, 100);
    Vec3 p = cc->transform()->position();
    EXPECT_GT(p.x, 1.4f) << "the corner turned the walk aside, round the pillar";
    EXPECT_GT(p.z, 7.0f) << "not stopped by the pillar, and straight through the trigger zone";
}

TEST_F(CharacterMoves, RaisesTriggerContactsAtThePhysicsStep) {
    Box("plot", {0, 1, 3}, {2, 2, 2}, true);
    CharacterController* cc = Character({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{});
    // The plot spans z from 2 to 4. After 2.5 units the controller's front is at 3.0, well inside,
    // but no step has run yet.
    Walk(cc, {0, 0, 2.5f}, 25);
    EXPECT_EQ(Take(), Lines{}) << "contacts wait for the contact pass";
    Step();
    EXPECT_EQ(Take(), (Lines{"plot enter giant", "giant enter plot"}));
    // Ends at z = 6.5 with the back at 6.0, clear of the plot's far face at 4.
    Walk(cc, {0, 0, 4}, 40);
    Step();
    EXPECT_EQ(Take(), (Lines{"plot exit giant", "giant exit plot"}));
}

// Disabled (while it jumps), the controller neither moves nor raises contacts, and enabling it
// again while it stands in a zone enters the zone anew.
TEST_F(CharacterMoves, ADisabledControllerIsOutOfPlay) {
    Box("plot", {0, 1, 0}, {2, 2, 2}, true);
    CharacterController* cc = Character({0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"plot enter giant", "giant enter plot"}));
    cc->SetEnabled(false);
    // A disabled controller ignores the motion and reports no collision, so a caller may go on
    // calling Move during the jump.
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    EXPECT_TRUE(Near(cc->transform()->position(), {0, 0, 0}));
    Step();
    EXPECT_EQ(Take(), Lines{}) << "no exit for a controller leaving play";
    cc->SetEnabled(true);
    Step();
    // The exit was not reported, yet enter comes again, so listeners cannot count on enters and
    // exits being balanced.
    EXPECT_EQ(Take(), (Lines{"plot enter giant", "giant enter plot"}));
}

TEST_F(CharacterMoves, StandsOnTheGroundPlaneAndOnBoxTops) {
    Box("crate", {5, 0.5f, 0}, {2, 1, 2});  // top at y = 1
    CharacterController* cc = Character({0, 3, 0});
    EXPECT_FALSE(cc->isGrounded());
    // Asks for 5 down from a height of 3, which would end at -2. There is no floor object in this
    // scene; the plane y = 0 does the stopping.
    uint32_t flags = Walk(cc, {0, -5, 0}, 10);
    EXPECT_TRUE(flags & CollisionFlags::Below);
    EXPECT_NEAR(cc->transform()->position().y, 0.0f, 1e-4f) << "a descent stops on the plane y = 0";
    EXPECT_TRUE(cc->isGrounded());

    // Sets the position directly, above the crate, so the next walk has to find a new surface to
    // stand on.
    cc->transform()->SetPosition({5, 3, 0});
    Walk(cc, {0, -5, 0}, 10);
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 1e-3f) << "stands on the crate";
    EXPECT_TRUE(cc->isGrounded());
    cc->Move({0.1f, 0, 0});
    EXPECT_TRUE(cc->isGrounded()) << "still on the crate while walking on it";
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 1e-3f);
    // A single horizontal move far past the crate's edge at x = 6. Grounded must be worked out
    // anew and not kept from the move before.
    cc->Move({10, 0, 0});
    EXPECT_FALSE(cc->isGrounded()) << "walked off the edge, one unit above the ground";
}

TEST_F(CharacterMoves, ScalesWithItsObject) {
    Box("wall", {3, 1, 0}, {1, 2, 10});  // face at x = 2.5
    CharacterController* cc = Character({0, 0, 0});
    cc->transform()->SetLocalScale({3, 3, 3});  // radius 1.5
    // With the scaled radius the wall stops it at 2.5 - 1.5 = 1.0; with a radius of 0.5 it would
    // go the full 2. The wall is 2 high, enough to reach the capsule's full width, which begins at
    // y = 1.5.
    cc->Move({2, 0, 0});
    EXPECT_NEAR(cc->transform()->position().x, 1.0f, 1e-3f);
}
