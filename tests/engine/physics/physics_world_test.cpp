/*
 * Plays small scenes through the physics world and checks trigger events, body motion and overlap
 * queries. The fixture's objects write their events into one shared log; Step runs a frame holding
 * one physics step, and Take returns the lines and empties the log, so a check sees only what
 * happened since the last Take. Lines are compared as a sequence, which makes the order of events
 * part of what is tested. The rigid body tests call the world's own Step instead, with a step
 * length of their choice.
 */
#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/capsule_collider.hpp"
#include "tests/engine/core/test_util.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

using namespace eng;
using namespace physics_test;

using TriggerContacts = PhysicsScene;

TEST_F(TriggerContacts, BothSidesGetOneEnterAndOneExit) {
    GameObject* unit = Unit("unit", {0, 0, 0});
    // Two radii of 0.5 reach 1.0, so centres 0.8 apart touch. The loop below brings the unit up to
    // x = 0.4, which only deepens the overlap, while x = -2 leaves a distance of 2.8.
    Food("food", {0.8f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"unit enter food", "food enter unit"}));
    for (int i = 0; i < 5; ++i) {
        unit->transform()->SetPosition({0.1f * static_cast<float>(i), 0, 0});  // still touching
        Step();
    }
    EXPECT_EQ(Take(), Lines{}) << "a pair that keeps touching gets no second enter";
    unit->transform()->SetPosition({-2, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"unit exit food", "food exit unit"}));
}

TEST_F(TriggerContacts, ASideWithoutHandlersLeavesTheOtherItsEvents) {
    // A trigger with a body but nothing listening comes first in pair order.
    GameObject* silent = scene.CreateObject("silent");
    silent->AddComponent<SphereCollider>()->SetIsTrigger(true);
    silent->AddComponent<Rigidbody>();
    Food("food", {0.8f, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{"food enter silent"});
    silent->transform()->SetPosition({-2, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{"food exit silent"});
}

TEST_F(TriggerContacts, NeedABodyOnOneSide) {
    Food("a", {0, 0, 0});
    Food("b", {0.5f, 0, 0});
    GameObject* solid = scene.CreateObject("solid");
    solid->AddComponent<SphereCollider>();
    solid->AddComponent<Rigidbody>();
    solid->AddComponent<TriggerLog>(&log);
    // Five units away in z, so the solids cannot touch the triggers. Within each pair the centres
    // are 0.5 apart, so the shapes overlap and only the missing body or the missing trigger
    // prevents a contact.
    solid->transform()->SetPosition({0, 0, 5});
    GameObject* other = scene.CreateObject("other solid");
    other->AddComponent<SphereCollider>();
    other->AddComponent<Rigidbody>();
    other->transform()->SetPosition({0, 0, 5.5f});
    Step();
    EXPECT_EQ(Take(), Lines{}) << "two body-less triggers, or two solids, make no contact";
}

// Leaving play drops the pairs without an exit on either side.
TEST_F(TriggerContacts, DeactivatedOrDestroyedCollidersDropOutSilently) {
    GameObject* a = Unit("a", {0, 0, 0}, 1);
    GameObject* b = Unit("b", {0, 0, 3}, 2);
    Food("f1", {0.5f, 0, 0});
    Food("f2", {0.5f, 0, 3});
    Step();
    // Throws away the enters of the first step, so that any line found at the end would be an
    // unwanted exit.
    Take();
    a->SetActive(false);
    scene.Destroy(b);
    Step();  // b goes at the end of this frame
    Step();
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerContacts, DisablingTheColliderAloneDropsItToo) {
    GameObject* a = Unit("a", {0, 0, 0});
    Food("food", {0.5f, 0, 0});
    Step();
    Take();
    // The object stays active and keeps its log, so it could still write an exit if one were sent.
    a->GetComponent<SphereCollider>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), Lines{});
    // Nothing has moved, yet the pair counts as new, because the collider was absent from the pass
    // in between.
    a->GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"a enter food", "food enter a"}));
}

// A unit brought back from the pool where it already overlaps an enemy gets its enter at the
// next pass, also when it left and came back between two passes.
TEST_F(TriggerContacts, AUnitBackInPlayWhileOverlappingGetsItsEnterAtTheNextPass) {
    GameObject* unit = Unit("unit", {0, 0, 0}, 1);
    Unit("enemy", {0.6f, 0, 0}, 2);
    Step();
    EXPECT_EQ(Take(), (Lines{"unit enter enemy", "enemy enter unit"}));

    unit->SetActive(false);
    Step();
    unit->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"unit enter enemy", "enemy enter unit"}));

    // No pass ran while the unit was out, and its position is unchanged, so comparing overlaps
    // alone would find nothing new; the return itself has to count as a fresh start. The enemy's
    // side now comes first, unlike after a whole step out, which means that the unit holds the
    // higher id this time.
    unit->SetActive(false);
    unit->SetActive(true);  // out and back within one frame
    Step();
    EXPECT_EQ(Take(), (Lines{"enemy enter unit", "unit enter enemy"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerContacts, UnitsOfOneGroupNeverMeet) {
    Unit("a1", {0, 0, 0}, 1);
    Unit("a2", {0.5f, 0, 0}, 1);
    Unit("a3", {1.0f, 0, 0}, 1);
    // b1 is 0.6 from a3 but 1.1 from a2, more than the two radii together, so a3 is the only unit
    // it can meet.
    Unit("b1", {1.6f, 0, 0}, 2);
    Step();
    EXPECT_EQ(Take(), (Lines{"a3 enter b1", "b1 enter a3"}));
}

// Events are dispatched after the search, exits before enters, pairs in id order (the order
// colliders first took part in a pass), each to the lower id's side first.
TEST_F(TriggerContacts, DispatchOrderIsFixed) {
    // The ids rise in the order a, b, c, f. Pairs sort by their lower id first, so a with f comes
    // before b with c, although f was created last.
    GameObject* a = Unit("a", {0, 0, 0}, 1);
    Unit("b", {0, 0, 10}, 2);
    Unit("c", {0.6f, 0, 10}, 3);
    Food("f", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"a enter f", "f enter a", "b enter c", "c enter b"}));
    // b and c go on touching and add no line. The exit from f comes first even though f has the
    // highest id, since exits precede all enters.
    a->transform()->SetPosition({0.3f, 0, 10});  // leaves f, meets b and c
    Step();
    EXPECT_EQ(Take(), (Lines{"a exit f", "f exit a", "a enter b", "b enter a", "a enter c", "c enter a"}));
}

// Every component of the object hears the event, disabled ones too, group 0 before group 1.
TEST_F(TriggerContacts, EveryComponentHearsItGroupZeroFirst) {
    GameObject* unit = Unit("unit", {0, 0, 0});
    // Added before the disabled log but heard after it: the update group outweighs the order in
    // which components were added.
    unit->AddComponent<LateTriggerLog>(&log, "late");
    unit->AddComponent<TriggerLog>(&log, "disabled")->SetEnabled(false);
    GameObject* food = scene.CreateObject("food");
    food->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Step();
    EXPECT_EQ(Take(), (Lines{"unit enter food", "unit enter food (disabled)", "unit enter food (late)"}));
}

namespace {

// Takes the other side out of play on enter, as a pickup that is used up would.
class Consume : public Component {
public:
    // Runs in the middle of dispatch, while later events of the same pass are still waiting for
    // the collider it switches off.
    void OnTriggerEnter(Collider* other) override {
        if (other->gameObject()->name == "food") other->gameObject()->SetActive(false);
    }
};

}  // namespace

// A collider taken out of play by a handler hears nothing more of that pass, and neither does
// anyone about it.
TEST_F(TriggerContacts, AColliderTakenOutByAHandlerGetsNoLaterEvents) {
    GameObject* eater = Unit("eater", {0, 0, 0}, 1);
    // Added after the log that Unit attaches, so the eater's line is written before the food goes
    // out of play.
    eater->AddComponent<Consume>();
    Unit("other", {0.9f, 0, 0}, 2);
    GameObject* food = Food("food", {0.5f, 0, 0});
    Step();
    // All three objects overlap one another, so three pairs would normally give six lines. The
    // eater and the other unit come first in id order and get both of theirs; of the remaining
    // four, only the eater's enter is sent before the food is gone.
    EXPECT_EQ(Take(), (Lines{"eater enter other", "other enter eater", "eater enter food"}))
        << "food left play during the eater's enter: it hears nothing, and other never meets it";
    EXPECT_FALSE(food->activeSelf());
    Step();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerContacts, SameGameSameOrder) {
    // Each run builds its own scene and world, so the two runs share nothing that could carry an
    // order over from the first to the second.
    auto play = [](Lines& out) {
        Scene s;
        PhysicsWorld w(s);
        s.SetPhysics(&w);
        std::vector<GameObject*> units;
        for (int i = 0; i < 30; ++i) {
            GameObject* o = s.CreateObject(std::string("u").append(std::to_string(i)));
            o->transform()->SetPosition(
                {static_cast<float>(i % 6) * 0.7f, 0, static_cast<float>(i / 6) * 0.7f});
            auto* c = o->AddComponent<SphereCollider>();
            c->SetIsTrigger(true);
            c->SetFilterGroup(i % 3 + 1);
            // The velocities differ between neighbours on the 0.7 grid, so pairs both form and
            // part during the 40 frames.
            o->AddComponent<Rigidbody>()->SetVelocity(
                {static_cast<float>(i % 5) - 2.0f, 0, 1.0f - static_cast<float>(i % 3)});
            o->AddComponent<TriggerLog>(&out);
            units.push_back(o);
        }
        for (int frame = 0; frame < 40; ++frame) {
            // Takes a unit out at frames 3, 10, 17, 24, 31 and 38, so the comparison also covers
            // pairs that drop out during play. Frame 31 wraps around to unit 1.
            if (frame % 7 == 3) units[static_cast<size_t>(frame % 30)]->SetActive(false);
            s.Frame(Time::fixedDeltaTime);
        }
    };
    Lines first, second;
    play(first);
    play(second);
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first, second);
}

TEST_F(TriggerContacts, CollidersFollowTheWorldPoseAndScale) {
    GameObject* parent = scene.CreateObject("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({3, 3, 3});
    GameObject* child = scene.CreateObject("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});  // world x = 13, radius 1.5
    auto* sphere = child->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    child->AddComponent<TriggerLog>(&log);
    // The scaled radius 1.5 plus the unit's 0.5 reaches 2.0 from x = 13. "near" is 1.9 away and
    // "far" 2.1, so an error in the scale or the position would change the result. The two units
    // overlap but share a group, so they add no lines.
    Unit("near", {14.9f, 0, 0}, 1);
    Unit("far", {15.1f, 0, 0}, 1);
    Step();
    EXPECT_EQ(Take(), (Lines{"child enter near", "near enter child"}));
    EXPECT_TRUE(Near(sphere->bounds().min, {11.5f, -1.5f, -1.5f}));
}

TEST_F(TriggerContacts, ABodyAddedAfterTheColliderCarriesIt) {
    GameObject* o = scene.CreateObject("late body");
    o->AddComponent<SphereCollider>()->SetIsTrigger(true);
    o->AddComponent<TriggerLog>(&log);
    Food("food", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{});
    // The first step found two triggers without a body and made no contact. A collider already in
    // play has to notice the new body, although neither its shape nor its place has changed.
    o->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(Take(), (Lines{"late body enter food", "food enter late body"}));
}

TEST_F(TriggerContacts, CopiesKeepTheirShapeTriggerAndGroup) {
    GameObject* tpl = scene.CreateTemplate("unit template");
    auto* s = tpl->AddComponent<SphereCollider>();
    s->SetIsTrigger(true);
    s->SetRadius(0.25f);
    s->SetFilterGroup(4);
    tpl->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* copy = scene.Instantiate(tpl, {0, 0, 0}, Quat::identity());
    copy->AddComponent<TriggerLog>(&log);
    auto* cs = copy->GetComponent<SphereCollider>();
    EXPECT_TRUE(cs->isTrigger());
    EXPECT_EQ(cs->radius(), 0.25f);
    EXPECT_EQ(cs->filterGroup(), 4);
    EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
    // The copied radius 0.25 plus 0.5 reaches 0.75, so food at 0.7 touches. The unit at -0.5
    // overlaps the copy as well, and only the copied group 4 keeps them apart.
    Food("food", {0.7f, 0, 0});
    Unit("same crowd", {-0.5f, 0, 0}, 4);
    Step();
    // Only the copy takes part. The template has the same shape at the same place, so food would
    // log a second enter if it were in play.
    EXPECT_EQ(Take(), (Lines{"unit template enter food", "food enter unit template"}));
}

TEST_F(TriggerContacts, CapsulesAndBoxesMakeContactsToo) {
    GameObject* zone = scene.CreateObject("zone");
    zone->transform()->SetPosition({0, 0, 0});
    zone->transform()->SetRotation(Quat::Euler(0, 45, 0));
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2, 2, 2});
    zone->AddComponent<TriggerLog>(&log);
    GameObject* pole = scene.CreateObject("pole");
    pole->transform()->SetPosition({1.6f, 0, 0});  // the turned box reaches x = 1.41
    auto* cap = pole->AddComponent<CapsuleCollider>();
    cap->SetDirection(0);  // lying along x: reaches from 0.6 to 2.6
    // The conditions are met by the two sides together: the zone is the trigger and the pole
    // brings the body. The pole has no log, so a single line comes out.
    pole->AddComponent<Rigidbody>();
    Step();
    EXPECT_EQ(Take(), (Lines{"zone enter pole"}));
}

using RigidbodySteps = PhysicsScene;

TEST_F(RigidbodySteps, VelocitiesMoveAndTurnNonKinematicBodies) {
    struct Case {
        const char* what;
        bool kinematic, gravity;
        uint32_t constraints;
        Vec3 position, euler;
    };
    // 10 steps of 0.02 s with velocity (1, 0, 2) and angular velocity pi/2 rad/s (18 degrees in 0.2 s)
    // about y; falling, the k-th step moves by -9.81 * 0.02 * k * 0.02.
    const Case cases[] = {
        {"free", false, false, RigidbodyConstraints::None, {0.2f, 0, 0.4f}, {0, 18, 0}},
        {"kinematic", true, false, RigidbodyConstraints::None, {0, 0, 0}, {0, 0, 0}},
        {"frozen turn and x",
         false,
         false,
         RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX,
         {0, 0, 0.4f},
         {0, 0, 0}},
        {"falling",
         false,
         true,
         RigidbodyConstraints::None,
         {0.2f, -9.81f * 0.02f * 0.02f * 55, 0.4f},
         {0, 18, 0}},
    };
    for (const Case& c : cases) {
        GameObject* o = scene.CreateObject(c.what);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetIsKinematic(c.kinematic);
        body->SetUseGravity(c.gravity);
        body->SetConstraints(c.constraints);
        body->SetVelocity({1, 0, 2});
        body->SetAngularVelocity({0, Mathf::PI / 2, 0});
        // Gravity changes the velocity before the position, so the first step already falls. The
        // factors 1 to 10 add up to 55, a drop of about 0.216; moving first would add up 0 to 9,
        // or 45, and drop only 0.177, far outside the tolerance.
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
        EXPECT_TRUE(Near(o->transform()->position(), c.position, 1e-3f)) << c.what;
        EXPECT_TRUE(SameRotation(o->transform()->rotation(), Quat::Euler(c.euler), 0.05f)) << c.what;
        // Leaves play so that the steps of the next case do not move it any further.
        o->SetActive(false);
    }
}

// Turning kinematic in play stops the steps moving a body, turning back starts them again, and a
// body copied from a kinematic template stays put.
TEST_F(RigidbodySteps, KinematicInPlayAndFromATemplate) {
    GameObject* o = scene.CreateObject("body");
    auto* body = o->AddComponent<Rigidbody>();
    body->SetVelocity({1, 0, 0});
    world.Step(0.5f);
    body->SetIsKinematic(true);
    world.Step(0.5f);
    EXPECT_TRUE(Near(o->transform()->position(), {0.5f, 0, 0}, 1e-5f));
    // The velocity is not set again. Reaching x = 1 in the next half second shows that it was kept
    // while the body was kinematic.
    body->SetIsKinematic(false);
    world.Step(0.5f);
    EXPECT_TRUE(Near(o->transform()->position(), {1, 0, 0}, 1e-5f));

    GameObject* tpl = scene.CreateObject("template");
    tpl->SetActive(false);
    tpl->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* copy = scene.Instantiate(tpl, {0, 0, 0}, Quat::identity());
    copy->SetActive(true);
    auto* copied = copy->GetComponent<Rigidbody>();
    // A kinematic body accepts a velocity but is not moved by it. Once the flag is cleared, the
    // same velocity carries it 0.5 in half a second.
    copied->SetVelocity({1, 0, 0});
    world.Step(0.5f);
    EXPECT_TRUE(Near(copy->transform()->position(), {0, 0, 0}, 1e-5f));
    copied->SetIsKinematic(false);
    world.Step(0.5f);
    EXPECT_TRUE(Near(copy->transform()->position(), {0.5f, 0, 0}, 1e-5f));
}

TEST_F(RigidbodySteps, OverlapSphereFindsCollidersInPlay) {
    Unit("a", {0, 0, 0});
    GameObject* b = Food("b", {1.2f, 0, 0});
    GameObject* wall = scene.CreateObject("wall");
    wall->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
    wall->transform()->SetPosition({-1.2f, 0, 0});
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name);
        // Sorted by name, so the checks depend on which colliders are found and not on the order
        // the query returns them in.
        std::sort(out.begin(), out.end());
        return out;
    };
    // b reaches in to x = 0.7 and the wall's near face is at x = -0.7, so both lie within 0.8
    // although their centres are 1.2 away. No step has run since the objects were placed, so the
    // query has to use their current poses.
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 0.8f)), (Lines{"a", "b", "wall"}));
    // With the last argument false, triggers are left out and only the solid wall remains.
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 0.8f, false)), (Lines{"wall"}));
    // Deactivation takes effect on the next query, without a step in between.
    b->SetActive(false);
    EXPECT_EQ(names(world.OverlapSphere({0, 0, 0}, 0.8f)), (Lines{"a", "wall"}));
}
