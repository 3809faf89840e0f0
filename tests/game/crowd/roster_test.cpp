// The crowd roster: registry names, the unit lists and names, the pool of spare units, skins.
#include <gtest/gtest.h>

#include <string>

#include "game/services/kill_manager.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"

using namespace crowd_test;
using eng::GameObject;
using eng::Scene;
using eng::Vec3;

namespace {
const eng::Color kBlue = eng::Color::blue();

// Every name "0" .. n-1 in the roster's lists belongs to the unit of that index.
void ExpectListsMatchNames(const game::PlayerParent& roster) {
    // The sizes are compared first because the loop runs over the movement list but indexes both
    // lists with k. A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_EQ(roster.modifiersCsList.size(), roster.movementCsList.size());
    for (size_t k = 0; k < roster.movementCsList.size(); ++k) {
        game::PLayerMovement* m = roster.movementCsList[k].get();
        // Fatal, because the next two checks dereference m.
        ASSERT_NE(m, nullptr) << k;
        EXPECT_EQ(m->gameObject()->name, std::to_string(k));
        // The two lists run in parallel: entry k of each must sit on the same unit, or code that
        // pairs them by index would mix up units.
        EXPECT_EQ(roster.modifiersCsList[k].get(), m->GetComponent<game::PlayerModifier>()) << k;
    }
}
}  // namespace

TEST(Roster, RostersAreNamedInRegistrationOrderAndFoundByName) {
    CrowdArena arena;
    CrowdRig rigs[3];
    arena.Load([&](Scene& s) {
        GameObject* tmpl = MakeUnitTemplate(s);
        // The three crowds stand at x = 0, 30 and 60 and are made in index order, so roster i is
        // expected to carry the name i below.
        for (int i = 0; i < 3; ++i) rigs[i] = MakeCrowd(s, tmpl, {30.0f * i, 0, 0}, 2);
    });
    arena.Frames(1);
    game::GameManager* registry = game::GameManager::instance.get();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->playerParentCsList.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rigs[i].roster->gameObject()->name, std::to_string(i));

    // The lookup takes a transform and goes by the name of its object, so one object renamed for
    // each case is enough.
    GameObject* probe = arena.scene.CreateObject("probe");
    struct Case {
        const char* name;
        int roster;  // -1: none
    };
    // Spaces around a number and a leading plus are accepted, while trailing letters, a minus sign
    // and an empty name find nothing. "3" is one past the last of three rosters. 4294967297 is
    // 2^32 + 1, which would wrap to 1 in 32 bits, so expecting none proves that an overflowing
    // name is rejected.
    const Case kCases[] = {{"1", 1}, {"0", 0},  {" 2 ", 2}, {"+1", 1},          {"3", -1},    {"-1", -1},
                           {"", -1}, {"x", -1}, {"1x", -1}, {"4294967297", -1}, {"Units", -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        probe->name = c.name;
        // The -1 marker has to be tested before it could be used as an index into rigs.
        game::PlayerParent* expected = c.roster < 0 ? nullptr : rigs[c.roster].roster.get();
        EXPECT_EQ(registry->GetPlayerParent(probe->transform()), expected);
    }
}

TEST(Roster, TheRegistryIsGoneWithItsScene) {
    CrowdArena arena;
    // The callback adds nothing, so the registry found next comes from the arena's own setup.
    arena.Load([](Scene&) {});
    EXPECT_TRUE(game::GameManager::instance);
    arena.scene.RegisterScene(2, [](Scene& s) { s.CreateObject("empty"); });
    arena.scene.LoadSceneNow(2);
    EXPECT_FALSE(game::GameManager::instance);
}

TEST(Roster, ThePlayersPoolFillNamesTheSparesAfterTheUnitsAndSetsTheirSpeed) {
    CrowdArena arena;
    CrowdRig player;
    arena.Load([&](Scene& s) { player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 2, true); });
    arena.Frames(1);
    // The player's pool stays empty after the first frame and is filled only on request, unlike
    // that of an AI crowd.
    EXPECT_FALSE(player.roster->_gameStarted);
    EXPECT_TRUE(player.roster->_allCreatedUnits.empty());
    // With a base of 8 the fill is expected to give 7.9, so the difference is a fixed 0.1 and not
    // ten percent, which would give 7.2.
    player.crowd->SetUnitSpeed(8);

    player.roster->SetAllUnits();
    // The count covers spares that are still to be made: it says 1200 at once, while the list of
    // created units stays short.
    EXPECT_EQ(player.roster->SpareCount(), 1200);
    GameObject* holder = player.roster->mainParent.get();
    ASSERT_NE(holder, nullptr);
    // Spares are made a few at a time as they are drawn, named after the units and asleep under
    // the holder.
    EXPECT_LT(player.roster->_allCreatedUnits.size(), 100u);
    GameObject *f = nullptr, *g = nullptr;
    ASSERT_TRUE(player.roster->SetUnits({}, {}, eng::Quat::identity(), f, g));
    // The two units in play already hold "0" and "1", so the first spares drawn continue with "2"
    // and "3".
    EXPECT_EQ(f->name, "2");
    EXPECT_EQ(g->name, "3");
    EXPECT_EQ(player.roster->SpareCount(), 1198);
    ExpectListsMatchNames(*player.roster);
    ASSERT_FALSE(player.roster->_allCreatedUnits.empty());
    for (auto& spare : player.roster->_allCreatedUnits) {
        ASSERT_FALSE(spare->activeSelf());
        EXPECT_EQ(spare->transform()->parent(), holder->transform());
    }
    f->SetActive(false);
    g->SetActive(false);

    // The spares and the units in play run a tenth slower than the crowd's base speed.
    EXPECT_NEAR(player.roster->_baseSpeed, 7.9f, 1e-5f);
    EXPECT_NEAR(player.crowd->GetUnitTemplate()->GetComponent<game::PLayerMovement>()->GetSpeed(), 7.9f,
                1e-5f);
    // The fill changes the template at once, but a unit in play still has its old 9 here and takes
    // the new speed in the next frame. The frame below must therefore run before the speeds are
    // compared again.
    EXPECT_FLOAT_EQ(player.unit(0)->GetSpeed(), 9.0f);
    arena.Frames(1);
    EXPECT_NEAR(player.unit(0)->GetSpeed(), 7.9f, 1e-5f);
    EXPECT_NEAR(player.unit(1)->GetSpeed(), 7.9f, 1e-5f);
}

TEST(Roster, TheFirstMatchStartFillsThePlayersPoolOnce) {
    CrowdArena arena;
    CrowdRig player;
    arena.Load([&](Scene& s) { player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 3, true); });
    arena.Frames(1);
    player.crowd->StartGame();
    EXPECT_TRUE(player.roster->_gameStarted);
    EXPECT_EQ(player.roster->SpareCount(), 1200);
    // Clearing the flag lets the second start show that it sets it again. A second fill that added
    // to the pool would push the count above 1200.
    player.roster->_gameStarted = false;  // a pause does not reach the roster; a restart sets it again
    player.crowd->StartGame();
    EXPECT_TRUE(player.roster->_gameStarted);
    EXPECT_EQ(player.roster->SpareCount(), 1200);
}

TEST(Roster, AnAIRosterFillsItsPoolAndMayMultiplyAsSoonAsItsCrowdStarts) {
    CrowdArena arena;
    CrowdRig ai;
    arena.Load([&](Scene& s) { ai = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 4); });
    arena.Frames(1);
    // Nothing calls StartGame here: for an AI crowd the first frame alone is enough.
    EXPECT_TRUE(ai.roster->_gameStarted);
    EXPECT_EQ(ai.roster->SpareCount(), 1200);
    // The lists hold the units in play and the spares made so far.
    ASSERT_EQ(ai.roster->movementCsList.size(), ai.roster->_allCreatedUnits.size() + 4);
    ExpectListsMatchNames(*ai.roster);
    EXPECT_FLOAT_EQ(ai.roster->_baseSpeed, 9.0f);  // only the player's fill sets the speed
    EXPECT_EQ(ai.count(), 4);
}

TEST(Roster, RelistingSkipsUnitsOutOfPlayAndLogsTheOnesAlreadyInTheCrowd) {
    CrowdArena arena;
    CrowdRig player;
    arena.Load([&](Scene& s) { player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 4, true); });
    arena.Frames(1);
    GameObject* lost = player.unit(3)->gameObject();
    // The unit is switched off and given a name that is no number, so the relisting would betray
    // itself by renaming it. The frame that follows lets the crowd drop it, from 4 units to 3.
    lost->SetActive(false);
    lost->name = "lost";
    arena.Frames(1);
    ASSERT_EQ(player.count(), 3);
    GameObject* newcomer =
        arena.scene.Instantiate(player.crowd->GetUnitTemplate(), player.roster->transform());

    // The capture begins only now, so it counts just the messages of the relisting: one for each
    // of the three units still in play.
    eng::Log::Capture log;
    player.roster->AddAllChildsToList(player.crowd.get());
    EXPECT_EQ(log.Count("SAME UNIT"), 3);
    EXPECT_EQ(player.count(), 4);
    EXPECT_EQ(player.unit(3)->gameObject(), newcomer);
    // The newcomer is fourth in the crowd but named "4", because names follow the roster's
    // movement list. That list still keeps entry 3 for the lost unit and grows to 5.
    EXPECT_EQ(newcomer->name, "4");
    EXPECT_EQ(lost->name, "lost");
    EXPECT_EQ(player.roster->movementCsList.size(), 5u);
}

TEST(Roster, SetUnitsBringsTheFirstTwoSparesIntoPlayWhereAsked) {
    CrowdArena arena;
    CrowdRig ai;
    arena.Load([&](Scene& s) { ai = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 2); });
    arena.Frames(1);
    auto& pool = ai.roster->_allCreatedUnits;
    const eng::Quat rot = eng::Quat::Euler(0, 30, 0);
    GameObject *f = nullptr, *g = nullptr;
    ASSERT_TRUE(ai.roster->SetUnits({}, {}, rot, f, g));  // the pool's spares are made by now
    f->SetActive(false);
    g->SetActive(false);
    // The three spares are remembered as their own references because drawing from the front
    // shifts the list: what is pool[2] now must be pool[0] afterwards.
    eng::Ref<GameObject> first = pool[0], second = pool[1], third = pool[2];
    const size_t size = pool.size();

    ASSERT_TRUE(ai.roster->SetUnits({1, 2, 3}, {-1, 2, -3}, rot, f, g));
    EXPECT_EQ(pool.size(), size - 2);
    EXPECT_EQ(pool[0], third);
    EXPECT_EQ(f, first.get());
    EXPECT_EQ(g, second.get());
    for (GameObject* o : {f, g}) {
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_EQ(o->transform()->parent(), ai.roster->transform());
        EXPECT_NEAR(eng::Quat::Angle(o->transform()->rotation(), rot), 0, 1e-3f);
    }
    EXPECT_NEAR(Vec3::Distance(f->transform()->position(), {1, 2, 3}), 0, 1e-5f);
    EXPECT_NEAR(Vec3::Distance(g->transform()->position(), {-1, 2, -3}), 0, 1e-5f);

    // A unit leaving play goes to the back of the pool, inactive, where it stands.
    ai.roster->AddUnit(f);
    EXPECT_FALSE(f->activeSelf());
    // A returned unit keeps the roster as its parent, whereas spares that were never drawn sit
    // under the holder.
    EXPECT_EQ(f->transform()->parent(), ai.roster->transform());
    EXPECT_EQ(pool.back(), f);
}

TEST(Roster, SetUnitsRefusesWhenThePoolHoldsFewerThanTwo) {
    CrowdArena arena;
    CrowdRig player;
    arena.Load([&](Scene& s) { player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 2, true); });
    arena.Frames(1);
    GameObject* loner = player.unit(1)->gameObject();
    // This player's pool was never filled, so the returned unit is its only spare, one short of
    // the pair that a draw needs.
    player.roster->AddUnit(loner);
    GameObject *f = nullptr, *g = nullptr;
    EXPECT_FALSE(player.roster->SetUnits({}, {}, eng::Quat::identity(), f, g));
    // A refused draw must not take the single spare first and then fail on the second: nothing is
    // handed out, and the spare stays inactive in the pool.
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(loner->activeSelf());
    EXPECT_EQ(player.roster->_allCreatedUnits.size(), 1u);
}

TEST(Roster, KillsGoToTheKillCounterWhenThereIsOne) {
    CrowdArena arena;
    CrowdRig withCounter, without;
    game::KillManager* kills = nullptr;
    arena.Load([&](Scene& s) {
        GameObject* tmpl = MakeUnitTemplate(s);
        withCounter = MakeCrowd(s, tmpl, {0, 0, 0}, 2);
        without = MakeCrowd(s, tmpl, {30, 0, 0}, 2);
        kills = s.CreateObject("Kills")->AddComponent<game::KillManager>();
        withCounter.roster->_killManager = kills;
    });
    arena.Frames(1);
    EXPECT_TRUE(withCounter.roster->AddKill(1, 5));
    // One call counts as one kill; the 5 passed along does not add to the total.
    EXPECT_EQ(kills->killCount(), 1);
    EXPECT_FALSE(without.roster->AddKill(1, 5));
}

TEST(Roster, ASkinChangeTakesEffectOnTheUnitsOnlyWithSetUnit) {
    CrowdArena arena;
    CrowdRig ai;
    GameObject* blue = nullptr;
    arena.Load([&](Scene& s) {
        ai = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 3);
        blue = MakeUnitTemplate(s, kBlue, "BlueUnit");
        // A scale other than 1 makes it visible that the roster's base scale is taken from the new
        // template.
        blue->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    });
    arena.Frames(1);
    std::vector<eng::Ref<GameObject>> before;
    // References are kept because these units are about to be replaced and destroyed; a reference
    // to a destroyed object tests false, which the end of the test relies on.
    for (auto& u : ai.crowd->allUnits) before.emplace_back(u->gameObject());
    const std::string secondName = before[1]->name;

    ai.crowd->ChangeSKin(blue);
    EXPECT_EQ(ai.crowd->GetUnitTemplate(), blue);
    EXPECT_EQ(ai.crowd->GetUnitColor(), kBlue);
    EXPECT_EQ(ai.roster->_baseScale, (Vec3{1.5f, 1.5f, 1.5f}));
    // Changing the skin swaps the template, colour and base scale only; units in play stay red
    // until SetUnit replaces them.
    EXPECT_EQ(ai.unit(0)->GetComponent<game::PlayerModifier>()->GetSkinColor(), eng::Color::red());

    ai.crowd->SetUnit();
    ASSERT_EQ(ai.count(), 3);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "unit " << i);
        GameObject* u = ai.unit(i)->gameObject();
        EXPECT_NE(u, before[i].get());
        // The old units are switched off at once but exist until the frame ends, so their names
        // can still be compared here.
        EXPECT_FALSE(before[i]->activeSelf());
        EXPECT_EQ(u->name, before[i]->name);
        EXPECT_EQ(u->GetComponent<game::PlayerModifier>()->GetSkinColor(), kBlue);
        EXPECT_EQ(u->transform()->parent(), ai.roster->transform());
        EXPECT_NEAR(Vec3::Distance(u->transform()->position(), ai.crowd->allPoints[i]->position()), 0, 1e-5f);
    }
    // The replacement must take over the old unit's slot in the roster's list, found by using its
    // name as the index.
    EXPECT_EQ(ai.roster->movementCsList[std::stoul(secondName)].get(), ai.unit(1));
    arena.Frames(1);
    for (auto& old : before) EXPECT_FALSE(old);  // destroyed at the end of the frame
    // The pool keeps the skin it was filled with.
    GameObject *f = nullptr, *g = nullptr;
    // The pool was filled in the first frame, before the change, so its spares are still red.
    ASSERT_TRUE(ai.roster->SetUnits({}, {}, eng::Quat::identity(), f, g));
    EXPECT_EQ(f->GetComponent<game::PlayerModifier>()->GetSkinColor(), eng::Color::red());
}

TEST(Roster, ThePlayersCrowdStartsWithAsManyUnitsAsTheStartUnitsLevel) {
    struct Case {
        bool stored;
        int level;
        bool player;
        int units;
    };
    // A missing level, level 0 and level 1 all give one unit; from there the level is the number
    // of units. The AI case stores 5 and still gets 1, since the level applies to the player only.
    const Case kCases[] = {{false, 0, true, 1}, {true, 0, true, 1}, {true, 1, true, 1},
                           {true, 2, true, 2},  {true, 5, true, 5}, {true, 5, false, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << (c.player ? " player" : " AI"));
        CrowdArena arena;
        // The level has to be in the store before the scene loads, as the crowd is checked after
        // its first frame.
        if (c.stored) arena.store.SetInt("UnitCount", c.level);
        CrowdRig rig;
        arena.Load([&](Scene& s) { rig = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 1, c.player); });
        arena.Frames(1);
        EXPECT_EQ(rig.count(), c.units);
        EXPECT_EQ(rig.roster->transform()->childCount(), c.units);
        ExpectListsMatchNames(*rig.roster);
    }
}

TEST(Roster, TheUpgradesSplitOfTheFirstChildKeepsTheRostersBaseScale) {
    CrowdArena arena;
    CrowdRig player;
    arena.Load([&](Scene& s) { player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 10, true); });
    arena.Frames(1);
    GameObject* first = player.roster->transform()->GetChild(0)->gameObject();
    // The split takes time, so the test runs on for half a second before it expects 10 + 1 units.
    first->GetComponent<game::PlayerModifier>()->MultiplyBegin();
    arena.RunFor(0.5f);
    ASSERT_EQ(player.count(), 11);
    EXPECT_EQ(player.roster->_baseScale, (Vec3{1, 1, 1}));
}

TEST(Roster, ASkinChangeWhileTheUpgradeSplitsKeepsTheBoughtUnit) {
    CrowdArena arena;
    CrowdRig player;
    GameObject* blue = nullptr;
    arena.Load([&](Scene& s) {
        player = MakeCrowd(s, MakeUnitTemplate(s), {0, 0, 0}, 8, true);
        blue = MakeUnitTemplate(s, kBlue, "BlueUnit");
    });
    arena.Frames(1);
    player.crowd->AddNewUnitToScene();
    // Stopping after 0.2 seconds puts the skin change in the middle of the split; the remaining
    // time then lets it finish with 8 + 1 units.
    arena.RunFor(0.2f);
    player.crowd->ChangeSKin(blue);
    player.crowd->SetUnit();
    arena.RunFor(0.5f);
    ASSERT_EQ(player.count(), 9);
    int active = 0;
    for (eng::Transform* child : player.roster->transform()->children()) {
        // Only active children count as units in play. Their number must match the crowd's own
        // count, so that no unit in the old skin is left standing beside its replacement.
        if (!child->gameObject()->activeSelf()) continue;
        ++active;
        EXPECT_EQ(child->gameObject()->GetComponent<game::PlayerModifier>()->GetSkinColor(), kBlue);
    }
    EXPECT_EQ(active, 9);
    ExpectListsMatchNames(*player.roster);
}
