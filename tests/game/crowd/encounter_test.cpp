// The contact rule between units of two crowds and the multiplications it starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/kill_manager.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;
using eng::Vec3;

namespace {
game::PlayerModifier* Modifier(game::PLayerMovement* unit) {
    return unit->GetComponent<game::PlayerModifier>();
}
eng::Collider* Trigger(game::PLayerMovement* unit) { return unit->GetComponent<eng::SphereCollider>(); }

// Two crowds far apart, each with a kill counter; contacts are made by calling the units' handlers
// as the physics would: one side, then the other.
class Encounter : public ::testing::Test {
protected:
    // Each call loads the scene anew and replaces both rigs and both counters, so a test can call
    // it several times and must fetch its units again afterwards. The 40 units between the crowds
    // keep real contacts out of the tests.
    void Build(int aUnits, int bUnits, bool aIsPlayer = false) {
        arena.Load([&](Scene& s) {
            GameObject* tmpl = MakeUnitTemplate(s);
            a = MakeCrowd(s, tmpl, {0, 0, 0}, aUnits, aIsPlayer, "A");
            b = MakeCrowd(s, tmpl, {40, 0, 0}, bUnits, false, "B");
            aKills = s.CreateObject("KillsA")->AddComponent<game::KillManager>();
            bKills = s.CreateObject("KillsB")->AddComponent<game::KillManager>();
            // B starts at 5 so that a lost unit shows as a drop to 4. A starts at 0, where losing
            // a unit leaves the count at 0.
            bKills->_killCount = 5;
            a.roster->_killManager = aKills;
            b.roster->_killManager = bKills;
        });
        arena.Frames(1);
    }
    // Both handlers of one contact between u and h, u's first.
    static void Touch(game::PLayerMovement* u, game::PLayerMovement* h) {
        Modifier(u)->OnTriggerEnter(Trigger(h));
        Modifier(h)->OnTriggerEnter(Trigger(u));
    }

    CrowdArena arena;
    CrowdRig a, b;
    game::KillManager* aKills = nullptr;
    game::KillManager* bKills = nullptr;
};
}  // namespace

// A contact is followed over 20 frames of 0.02 s with a check on either side of each event: frames
// 4 and 8 around the end of the shrink at 0.1 s, frames 19 and 20 around the split at 0.4 s.
TEST_F(Encounter, TheBiggerCrowdTakesTheUnitAfterATenthAndSplitsAfterAThirdOfTheAnimation) {
    struct Case {
        int aUnits, bUnits;
        bool bHandlesFirst;
        int aAfterShrink, bAfterShrink, aAfterSplit, bAfterSplit;
        int aKills, bKills;
    };
    // In the first row B drops from 10 to 9, then A splits from 11 to 12, and the kill counts go
    // from 0 to 1 and from 5 to 4. Each pairing appears in both handler orders with equal results,
    // because physics may report either side first.
    const Case kCases[] = {
        {11, 10, false, 11, 9, 12, 9, 1, 4},   {11, 10, true, 11, 9, 12, 9, 1, 4},
        {10, 11, false, 9, 11, 9, 12, 0, 6},   {10, 11, true, 9, 11, 9, 12, 0, 6},
        {10, 10, false, 10, 10, 10, 10, 0, 5},  // a tie changes nothing
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message()
                     << c.aUnits << " vs " << c.bUnits << (c.bHandlesFirst ? ", B first" : ""));
        Build(c.aUnits, c.bUnits);
        game::PLayerMovement* u = a.unit(3);
        game::PLayerMovement* h = b.unit(4);
        if (c.bHandlesFirst)
            Touch(h, u);
        else
            Touch(u, h);

        arena.Frames(4);
        EXPECT_EQ(a.count(), c.aUnits);
        EXPECT_EQ(b.count(), c.bUnits);
        arena.Frames(4);  // the shrink is over after 0.1 s; the next formation step drops the unit
        EXPECT_EQ(a.count(), c.aAfterShrink);
        EXPECT_EQ(b.count(), c.bAfterShrink);
        arena.Frames(11);
        EXPECT_EQ(a.count(), c.aAfterShrink);
        EXPECT_EQ(b.count(), c.bAfterShrink);
        arena.Frames(1);  // 0.4 s: the winner's unit has split
        EXPECT_EQ(a.count(), c.aAfterSplit);
        EXPECT_EQ(b.count(), c.bAfterSplit);
        // Both handlers have run for this contact, so a further second shows that together they
        // led to one split and one kill, not two.
        arena.RunFor(1);
        EXPECT_EQ(a.count(), c.aAfterSplit);
        EXPECT_EQ(b.count(), c.bAfterSplit);
        EXPECT_EQ(aKills->killCount(), c.aKills);
        EXPECT_EQ(bKills->killCount(), c.bKills);
    }
}

TEST_F(Encounter, TheLoserGoesBackToItsOwnPoolAndTheWinnerIsReplacedByTwoSpares) {
    Build(11, 10);
    game::PLayerMovement* u = a.unit(3);
    game::PLayerMovement* h = b.unit(4);
    const int aPool = a.roster->SpareCount(), bPool = b.roster->SpareCount();
    Touch(u, h);
    EXPECT_TRUE(Modifier(u)->isTarget());
    arena.Frames(19);
    const Vec3 second = Modifier(u)->_secondPoint->position();
    const Vec3 first = Modifier(u)->_firstPoint->position();

    arena.Frames(1);
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_EQ(b.roster->SpareCount(), bPool + 1);
    EXPECT_EQ(b.roster->_allCreatedUnits.back().get(), h->gameObject());
    // Two fresh spares: N2 took U's place and point, N1 joined at the end; U waits in the pool.
    eng::Ref<GameObject> n1 = a.unit(11)->gameObject(), n2 = a.unit(3)->gameObject();
    EXPECT_NE(n2.get(), u->gameObject());
    EXPECT_NEAR(Vec3::Distance(n2->transform()->position(), second), 0, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(n1->transform()->position(), first), 0, 1e-4f);
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_FALSE(Modifier(u)->isTarget());
    EXPECT_EQ(a.roster->SpareCount(), aPool - 1);
    EXPECT_EQ(a.roster->_allCreatedUnits.back().get(), u->gameObject());
    // Names and list entries stay with their units.
    EXPECT_EQ(a.roster->movementCsList[std::stoul(n1->name)].get(), a.unit(11));
    EXPECT_EQ(a.roster->movementCsList[std::stoul(u->gameObject()->name)].get(), u);
}

TEST_F(Encounter, ABusyWinnerStillTakesTheUnitButGainsNothingFromTheContact) {
    Build(11, 10);
    game::PLayerMovement* u = a.unit(3);
    ASSERT_TRUE(Modifier(u)->Multiply());
    EXPECT_FALSE(Modifier(u)->Multiply());  // busy: refused
    // Ten frames, halfway to the split at 0.4 s, so both contacts meet a busy unit. One is handled
    // from A's side first and the other from B's.
    arena.RunFor(0.2f);
    Touch(u, b.unit(0));
    Touch(b.unit(1), u);
    // Long enough to expose an owed split, which would follow half a second after the first one.
    // Food eaten while busy is owed in that way, but a contact is not.
    arena.RunFor(1.5f);
    EXPECT_EQ(a.count(), 12);  // its own split only
    EXPECT_EQ(b.count(), 8);
    EXPECT_EQ(aKills->killCount(), 2);
}

TEST_F(Encounter, ACrowdAt700TakesUnitsButDoesNotGrowAndTheKillCountsOnce) {
    Build(700, 10);
    game::PLayerMovement* u = a.unit(0);
    Touch(u, b.unit(2));
    EXPECT_FALSE(Modifier(u)->isTarget());  // both handlers asked it; neither could start
    arena.RunFor(1);
    EXPECT_EQ(a.count(), 700);
    EXPECT_EQ(b.count(), 9);
    EXPECT_EQ(aKills->killCount(), 1);
    EXPECT_EQ(bKills->killCount(), 4);
    EXPECT_EQ(b.roster->SpareCount(), 1201);
}

TEST_F(Encounter, OwedMultiplicationsRunOneAfterAnotherHalfASecondApart) {
    Build(11, 10);
    game::PlayerModifier* m = Modifier(a.unit(5));
    // The first call starts a split at once. The three refused calls after it only raise the
    // score, which holds the splits still owed.
    ASSERT_TRUE(m->Multiply());
    // Three pieces of food eaten while busy, as the pickup counts them.
    for (int i = 0; i < 3; ++i)
        if (!m->Multiply()) ++m->score;
    ASSERT_EQ(m->score, 3);

    // Splits at 0.4, 0.9, 1.4 and 1.9 s: frames 20, 45, 70 and 95 of 0.02 s.
    struct Step {
        int frames, count;
    };
    // The entries come in pairs, one stopping a frame before a split and one on it: 19 and 20, 44
    // and 45, 69 and 70, 94 and 95. The last 100 frames show that nothing is left over.
    const Step kSteps[] = {{19, 11}, {1, 12},  {24, 12}, {1, 13},  {24, 13},
                           {1, 14},  {24, 14}, {1, 15},  {100, 15}};
    int frame = 0;
    for (const Step& s : kSteps) {
        arena.Frames(s.frames);
        frame += s.frames;
        EXPECT_EQ(a.count(), s.count) << "frame " << frame;
    }
    // Each owed split ran on the unit that took the place at index 5.
    EXPECT_FALSE(Modifier(a.unit(5))->isTarget());
    // Looked up again through the list, since m belongs to the first unit, which left the
    // formation at the first split.
    EXPECT_EQ(Modifier(a.unit(5))->score, 0);
}

TEST_F(Encounter, BeforeTheMatchStartsThePlayersUnitsDoNotMultiplyButStillTakeUnits) {
    Build(11, 10, true);
    game::PLayerMovement* u = a.unit(3);
    Touch(u, b.unit(0));
    EXPECT_FALSE(Modifier(u)->isTarget());
    arena.RunFor(1);
    EXPECT_EQ(a.count(), 11);
    EXPECT_EQ(b.count(), 9);

    // Only the player's crowd waits for this call; the AI crowds in the other tests multiply
    // without it. The same kind of contact now gives 12 against 8.
    a.crowd->StartGame();
    Touch(a.unit(2), b.unit(1));
    arena.RunFor(1);
    EXPECT_EQ(a.count(), 12);
    EXPECT_EQ(b.count(), 8);
}

TEST_F(Encounter, ContactsWithOwnUnitsAndUntaggedCollidersAreIgnored) {
    Build(11, 10);
    game::PLayerMovement* u = a.unit(0);
    Modifier(u)->OnTriggerEnter(Trigger(a.unit(1)));
    GameObject* food = arena.scene.CreateObject("Food");
    auto* foodTrigger = food->AddComponent<eng::SphereCollider>();
    Modifier(u)->OnTriggerEnter(foodTrigger);
    // With its tag this unit would be taken, as 11 stand against 10. Without the tag the contact
    // has no effect even though the collider belongs to the other crowd.
    b.unit(0)->gameObject()->tag = "Untagged";
    Modifier(u)->OnTriggerEnter(Trigger(b.unit(0)));
    EXPECT_FALSE(Modifier(u)->isTarget());
    arena.RunFor(1);
    EXPECT_EQ(a.count(), 11);
    EXPECT_EQ(b.count(), 10);
}

TEST_F(Encounter, AUnitNamedOutsideItsRostersListsIsNotAnAddress) {
    Build(10, 11);
    game::PLayerMovement* h = b.unit(0);
    h->gameObject()->name = "12345";
    // The handler of the smaller side finds the winner's entry through the unit's name, and 12345
    // lies past the end of B's list. H's own handler is left out because it could start the split
    // without using the name.
    Modifier(a.unit(0))->OnTriggerEnter(Trigger(h));  // the smaller side's handler alone
    arena.RunFor(1);
    EXPECT_EQ(a.count(), 9);   // the smaller side still loses its unit
    EXPECT_EQ(b.count(), 11);  // but no entry of B's list was asked to split
}

TEST_F(Encounter, TheUpgradeSplitsTheUnitNearestTheFirstFreePointIntoTwoNewCopies) {
    Build(10, 10, true);
    eng::Log::Capture log;
    // Ten units hold points 0 to 9, which makes index 10 the first free one.
    const Vec3 free = a.crowd->allPoints[10]->position();
    game::PLayerMovement* nearest = nullptr;
    float best = 1e9f;
    for (auto& unit : a.crowd->allUnits) {
        float d = Vec3::Distance(unit->transform()->position(), free);
        if (d < best) best = d, nearest = unit.get();
    }
    // Name and index are saved before the split, because the unit then leaves the formation and
    // its replacement has to carry both.
    const std::string name = nearest->gameObject()->name;
    const int index = a.crowd->GetUnitIndex(nearest);

    a.crowd->AddNewUnitToScene();  // before the match: the upgrade does not need it
    EXPECT_TRUE(Modifier(nearest)->isTarget());
    arena.RunFor(0.4f);
    EXPECT_EQ(a.count(), 11);
    EXPECT_FALSE(nearest->gameObject()->activeSelf());
    EXPECT_TRUE(a.roster->_allCreatedUnits.empty());  // new copies, no pool involved
    GameObject* replacement = a.unit(static_cast<size_t>(index))->gameObject();
    EXPECT_NE(replacement, nearest->gameObject());
    EXPECT_EQ(replacement->name, name);
    EXPECT_EQ(a.roster->movementCsList[std::stoul(name)].get(), a.unit(static_cast<size_t>(index)));
    EXPECT_EQ(a.unit(10)->gameObject()->name, "10");
    // The replacement takes over the old unit's entry and only the second copy adds one, so 10
    // entries become 11.
    EXPECT_EQ(a.roster->movementCsList.size(), 11u);
    EXPECT_EQ(log.Count("SAME UNIT"), 10);
}

TEST_F(Encounter, TheUpgradeOnAnEmptyCrowdOrAFormationWithoutPointsDoesNothing) {
    Build(3, 3, true);
    // No frame runs after the removals: an empty crowd destroys its holder in its formation step,
    // and the calls below need it alive.
    for (int i = 0; i < 3; ++i) a.crowd->RemoveUnitFromList(0);
    a.crowd->AddNewUnitToScene();
    for (auto& m : a.roster->modifiersCsList) EXPECT_FALSE(m->isTarget());

    Build(3, 3, true);
    // With no rings a new layer adds no points, and cutting the list to 3 points for 3 units
    // leaves none free. Both are needed for the upgrade to find nothing.
    a.crowd->_rings = 0;
    for (size_t i = a.crowd->allPoints.size(); i > 3; --i) a.crowd->allPoints.pop_back();
    a.crowd->AddNewUnitToScene();  // no free point, and the layout makes none
    for (auto& m : a.roster->modifiersCsList) EXPECT_FALSE(m->isTarget());
    a.crowd->_rings = 1;
    a.crowd->AddNewUnitToScene();  // no free point: the next layer makes one
    arena.RunFor(0.4f);
    EXPECT_EQ(a.count(), 4);
}

TEST(EncounterInPlay, ASmallerCrowdWalkingIntoABiggerOneIsTakenUnitByUnit) {
    CrowdArena arena;
    CrowdRig big, small;
    arena.Load([&](Scene& s) {
        GameObject* tmpl = MakeUnitTemplate(s);
        big = MakeCrowd(s, tmpl, {0, 0, 0}, 20, false, "Big");
        small = MakeCrowd(s, tmpl, {12, 0, 0}, 5, false, "Small");
    });
    arena.Frames(1);
    for (int i = 0; i < 200 && small.crowd; ++i) {
        eng::Transform* node = small.crowd->transform();
        node->SetPosition(node->position() + Vec3{-0.06f, 0, 0});
        arena.Frames(1);
    }
    arena.RunFor(1);
    EXPECT_FALSE(small.holder);
    EXPECT_GT(big.count(), 20);
    EXPECT_LE(big.count(), 25);
    // Units only change hands: in play and spare, each roster keeps what it had.
    int active = 0;
    for (eng::Transform* child : big.roster->transform()->children())
        active += child->gameObject()->activeSelf();
    EXPECT_EQ(active, big.count());
    EXPECT_EQ(big.count() + big.roster->SpareCount(), 1220);
}

TEST_F(Encounter, AccessoriesMoveOntoTheMultiplyBodyAndPopInOnTheFirstNewUnit) {
    arena.Load([&](Scene& s) {
        GameObject* tmpl = MakeUnitTemplate(s);
        GameObject* hat = s.CreateObject("Hat", tmpl->transform());
        hat->transform()->SetLocalPosition({0, 1, 0});
        hat->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        eng::Transform* multiplyBody = tmpl->transform()->Find("Multiply");
        GameObject* bone = s.CreateObject("HatBone", multiplyBody);
        bone->transform()->SetLocalPosition({0, 1.5f, 0.2f});
        auto* m = tmpl->GetComponent<game::PlayerModifier>();
        m->_skin = {hat};
        m->_skinMovePoint = {bone->transform()};
        m->_isSkinInBone = true;
        a = MakeCrowd(s, tmpl, {0, 0, 0}, 3);
    });
    arena.Frames(1);
    game::PLayerMovement* u = a.unit(0);
    eng::Transform* hat = u->transform()->Find("Hat");
    eng::Transform* bone = u->transform()->Find("Multiply")->Find("HatBone");
    ASSERT_TRUE(Modifier(u)->Multiply());
    EXPECT_EQ(hat->parent(), bone->parent());
    // A unit that walks on while it splits takes the piece with it (17 frames make 1.2 / 3.6 s).
    arena.Frames(8);
    const Vec3 offset = hat->position() - u->transform()->position();
    u->transform()->SetPosition(u->transform()->position() + Vec3{4, 0, 0});
    arena.Frames(1);
    EXPECT_LT(Vec3::Distance(hat->position() - u->transform()->position(), offset), 0.3f);
    arena.Frames(8);
    EXPECT_NEAR(Vec3::Distance(hat->position(), bone->position()), 0, 1e-4f);

    arena.RunFor(0.06f);
    eng::Ref<GameObject> n1 = a.unit(3)->gameObject();  // the first spare drawn
    eng::Transform* newHat = n1->transform()->Find("Hat");
    EXPECT_LT(newHat->localScale().x, 0.2f);  // popping in from nothing since the split
    arena.RunFor(0.16f);
    EXPECT_NEAR(newHat->localScale().x, 0.5f, 1e-5f);
}

namespace {
// Crowds whose units wear a hat on the walking body, moved onto the multiply body while they split,
// as the game's unit templates do.
class HatEncounter : public Encounter {
protected:
    void BuildWithHats(int aUnits, int bUnits) {
        arena.Load([&](Scene& s) {
            GameObject* tmpl = MakeUnitTemplate(s);
            GameObject* hat = s.CreateObject("Hat", tmpl->transform()->Find("Action"));
            hat->transform()->SetLocalPosition({0, 1, 0});
            hat->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            GameObject* bone = s.CreateObject("HatBone", tmpl->transform()->Find("Multiply"));
            bone->transform()->SetLocalPosition({0, 1.5f, 0.2f});
            auto* m = tmpl->GetComponent<game::PlayerModifier>();
            m->_skin = {hat};
            m->_skinMovePoint = {bone->transform()};
            m->_isSkinInBone = true;
            a = MakeCrowd(s, tmpl, {0, 0, 0}, aUnits, false, "A");
            b = MakeCrowd(s, tmpl, {40, 0, 0}, bUnits, false, "B");
        });
        arena.Frames(1);
    }
    // The unit looks as one in play should: walking body shown, hat on it where the template has it.
    static void ExpectWalkingLooksWithHat(game::PLayerMovement* u) {
        eng::Transform* action = u->transform()->Find("Action");
        eng::Transform* hat = action->Find("Hat");
        ASSERT_NE(hat, nullptr);
        EXPECT_NEAR(Vec3::Distance(hat->localPosition(), {0, 1, 0}), 0, 1e-5f);
        EXPECT_NEAR(hat->localScale().x, 0.5f, 1e-5f);
        EXPECT_TRUE(action->gameObject()->activeSelf());
        EXPECT_FALSE(u->transform()->Find("Multiply")->gameObject()->activeSelf());
    }
    // Brings a spare of a's pool back into play as the next split would.
    void BringBack(GameObject* spare) {
        auto& pool = a.roster->_allCreatedUnits;
        pool.erase(std::find(pool.begin(), pool.end(), eng::Ref<GameObject>(spare)));
        pool.insert(pool.begin(), spare);
        GameObject *f = nullptr, *g = nullptr;
        ASSERT_TRUE(a.roster->SetUnits({0, 0, 0}, {1, 0, 0}, eng::Quat::identity(), f, g));
        ASSERT_EQ(f, spare);
        a.crowd->AddUnitToList(f->GetComponent<game::PLayerMovement>());
        a.crowd->AddUnitToList(g->GetComponent<game::PLayerMovement>());
    }
};
}  // namespace

TEST_F(HatEncounter, AUnitThatSplitWearsItsHatAgainWhenThePoolHandsItOut) {
    BuildWithHats(11, 10);
    game::PLayerMovement* u = a.unit(2);
    ASSERT_TRUE(Modifier(u)->Multiply());
    arena.RunFor(0.4f);
    ASSERT_FALSE(u->gameObject()->activeSelf());
    arena.RunFor(0.5f);
    BringBack(u->gameObject());
    ExpectWalkingLooksWithHat(u);
}

TEST_F(HatEncounter, AUnitTakenWhileItSplitsComesBackFromThePoolReadyToSplit) {
    BuildWithHats(11, 13);
    game::PLayerMovement* u = a.unit(2);
    ASSERT_TRUE(Modifier(u)->Multiply());
    ++Modifier(u)->score;  // food eaten while busy dies with the unit
    arena.RunFor(0.2f);
    Touch(u, b.unit(0));
    arena.RunFor(0.5f);
    ASSERT_FALSE(u->gameObject()->activeSelf());
    ASSERT_EQ(a.roster->_allCreatedUnits.back().get(), u->gameObject());

    BringBack(u->gameObject());
    ExpectWalkingLooksWithHat(u);
    EXPECT_FALSE(Modifier(u)->isTarget());
    EXPECT_EQ(Modifier(u)->score, 0);
    EXPECT_FALSE(u->GetComponent<game::PlayerParts>()->isMultiply());
    EXPECT_TRUE(u->enabled());
    const int before = a.count();
    ASSERT_TRUE(Modifier(u)->Multiply());
    arena.RunFor(0.4f);
    EXPECT_EQ(a.count(), before + 1);
}

TEST_F(HatEncounter, ACrowdDestroyedWhileItsUnitsSplitGoesCleanly) {
    BuildWithHats(11, 10);
    for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(Modifier(a.unit(i))->Multiply());
    arena.RunFor(0.2f);
    arena.scene.Destroy(a.holder.get());
    arena.RunFor(0.5f);
    EXPECT_FALSE(a.holder);
    EXPECT_EQ(b.count(), 10);
}
