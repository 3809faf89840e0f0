// The pickup: only the first unit that touches an item is served, and only units; an idle unit
// multiplies at once while a busy one owes the multiplication; the sound by kind and marker; the
// removal of the item, of a used-up group with its replacement; and items that cannot serve.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"
#include "tests/game/pickups/food_fixture.hpp"

namespace game {
namespace {

using food_test::MakeItem;

// Parking place for units, far from the items at 20 to 40 and from the square of half-width 10
// where replacements land, so a waiting unit touches nothing by accident.
const eng::Vec3 kAway{-60, 0, -60};

// An arena with the sound service on a recording device and a spawner (holding `filler` other
// items, with one template "common") that the coin balance hands to the items.
class PickupTest : public ::testing::Test {
protected:
    PickupTest() {
        arena.store.SetInt(keys::kCoins,
                           100);  // no first-play gift, so no layout replaces the fixture's food
    }

    // Loads the arena with the sound service and the spawner first and the test's own objects
    // last, then runs one frame so that everything has started before the test acts.
    void Build(std::function<void(eng::Scene&)> more, int filler = 10, bool withSpawner = true) {
        arena.Load([&](eng::Scene& s) {
            food_test::MakeSoundService(s, audio);
            EatControl* food = food_test::MakeSpawner(s, filler, withSpawner);
            food->_eatTemplates.emplace_back(s.CreateTemplate("common"));
            food->_border = 10;
            // Set before more runs, because the tests call Food() inside it to hang their items
            // under the spawner.
            spawner = food;
            more(s);
        });
        arena.Frames(1);
    }
    // Usable only while the spawner lives; a test in which it may be removed has to check the
    // reference first.
    eng::Transform* Food() const { return spawner->transform(); }

    // Moves unit onto item and runs the physics step that reports the contact.
    void Touch(eng::GameObject* unit, eng::GameObject* item) {
        // The unit is there for exactly one frame and then parked again, so it has no part in what
        // happens later, such as a replacement appearing. The item must still exist when this is
        // called.
        unit->transform()->SetPosition(item->transform()->position());
        arena.Frames(1);
        unit->transform()->SetPosition(kAway);
    }
    static EatTrigger* TriggerOf(eng::GameObject* item) { return item->GetComponent<EatTrigger>(); }

    // Declared before the arena, which keeps a pointer to it, and so destroyed after it.
    eng::RecordingAudio audio;
    crowd_test::CrowdArena arena{&audio};
    // A Ref and not a plain pointer: it turns empty when the spawner is removed, which the removal
    // cases test for.
    eng::Ref<EatControl> spawner;
};

TEST_F(PickupTest, OnlyTheFirstOfTwoUnitsTouchingInOneStepIsServed) {
    crowd_test::CrowdRig crowd;
    eng::Ref<eng::GameObject> item;
    Build([&](eng::Scene& s) {
        crowd = crowd_test::MakeCrowd(s, crowd_test::MakeUnitTemplate(s), {0, 0, 0}, 2);
        // The radius of 6 lets one item reach both units of the crowd. It waits at (30, 30) until
        // the crowd has started and is then moved, so both contacts fall into the same step.
        item = MakeItem(s, Food(), EatName::Other, {}, 6.0f);
        item->transform()->SetPosition({30, 0, 30});
    });
    // The counter is static and carries over from earlier tests, so only its growth is compared.
    const int64_t eaten = EatTrigger::eatenCount();
    item->transform()->SetPosition(crowd.crowd->transform()->position());
    arena.Frames(1);

    EXPECT_TRUE(TriggerOf(item.get())->isTarget());
    EXPECT_EQ(EatTrigger::eatenCount(), eaten + 1);
    EXPECT_EQ(audio.requests().size(), 1u);
    arena.RunFor(1.5f);
    EXPECT_EQ(crowd.count(), 3);
    // A score left over would be an owed multiplication. The crowd grows from 2 to 3 and nobody
    // owes, so the second contact gave nothing, not even later.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(crowd.unit(i)->GetComponent<PlayerModifier>()->score, 0);
    EXPECT_FALSE(item);
}

TEST_F(PickupTest, AColliderOfAnotherTagNeverUsesTheItemUp) {
    eng::Ref<eng::GameObject> item, rock, unit;
    Build([&](eng::Scene& s) {
        item = MakeItem(s, Food(), EatName::Other);
        item->transform()->SetPosition({20, 0, 0});
        // Built just like the real unit and then given another tag, so the tag alone decides that
        // it is not served.
        rock = food_test::MakeLoneUnit(s, true, kAway);
        rock->tag = "Player";
        unit = food_test::MakeLoneUnit(s, true, kAway);
    });
    Touch(rock.get(), item.get());
    arena.RunFor(0.5f);
    ASSERT_TRUE(item);
    EXPECT_FALSE(TriggerOf(item.get())->isTarget());
    EXPECT_TRUE(audio.requests().empty());

    // The same item now serves a real unit, which shows that the earlier contact left it unused.
    Touch(unit.get(), item.get());
    EXPECT_TRUE(TriggerOf(item.get())->isTarget());
}

struct MultiplyCase {
    const char* name;
    bool busy;    // the unit is already multiplying when it eats
    // A busy eater can't start again, so its score goes to 1 and is paid off later: the running
    // multiplication gives one unit and the owed one another, 1 to 3 in all. An idle eater owes 0
    // and ends at 2.
    int owed;     // its score right after eating
    int grownBy;  // crowd units gained once everything has run
};

void PrintTo(const MultiplyCase& c, std::ostream* os) { *os << c.name; }

class PickupMultiply : public PickupTest, public ::testing::WithParamInterface<MultiplyCase> {};

TEST_P(PickupMultiply, TheEaterMultipliesNowOrOwesIt) {
    const MultiplyCase c = GetParam();
    crowd_test::CrowdRig crowd;
    eng::Ref<eng::GameObject> item;
    Build([&](eng::Scene& s) {
        crowd = crowd_test::MakeCrowd(s, crowd_test::MakeUnitTemplate(s), {0, 0, 0}, 1);
        item = MakeItem(s, Food(), EatName::Other);
        item->transform()->SetPosition({30, 0, 30});
    });
    PlayerModifier* eater = crowd.unit(0)->GetComponent<PlayerModifier>();
    if (c.busy) {
        // Started right before the contact with no frame between, so it is still running when the
        // item is touched. The assertion makes sure that it did start.
        ASSERT_TRUE(eater->Multiply());
    }
    item->transform()->SetPosition(crowd.unit(0)->transform()->position());
    arena.Frames(1);

    EXPECT_TRUE(TriggerOf(item.get())->isTarget());
    EXPECT_EQ(eater->score, c.owed);
    // Even the idle eater's new unit is not there yet in the frame of the contact; multiplying
    // takes time, which the two seconds below allow for.
    EXPECT_EQ(crowd.count(), 1);
    arena.RunFor(2.0f);
    EXPECT_EQ(crowd.count(), 1 + c.grownBy);
}

INSTANTIATE_TEST_SUITE_P(Cases, PickupMultiply,
                         ::testing::Values(MultiplyCase{"Idle", false, 0, 1},
                                           MultiplyCase{"Busy", true, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SoundCase {
    EatName kind;
    bool marked;  // the unit carries CrowdName
    const char* clip;
    const char* channel;
};

TEST_F(PickupTest, PickupSoundFollowsTheKindAndTheUnitsMarker) {
    // The marker picks the channel for both kinds, Silent with it and Medium without. It changes
    // the clip only for Other: EatPart when marked, EatEnemy when not.
    const SoundCase cases[] = {
        {EatName::Pizza, true, "EatPizza", "Silent"},
        {EatName::Pizza, false, "EatPizza", "Medium"},
        {EatName::Other, true, "EatPart", "Silent"},
        {EatName::Other, false, "EatEnemy", "Medium"},
    };
    std::vector<eng::Ref<eng::GameObject>> items, units;
    Build([&](eng::Scene& s) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            eng::GameObject* item = MakeItem(s, Food(), cases[i].kind);
            // Items 5 apart with a radius of 0.5 keep each unit to its own item.
            item->transform()->SetPosition({20.0f + 5.0f * static_cast<float>(i), 0, 20});
            items.emplace_back(item);
            units.emplace_back(food_test::MakeLoneUnit(s, cases[i].marked, kAway));
        }
    });
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Cleared before every contact, so the single request checked below belongs to this case.
        audio.ClearRequests();
        Touch(units[i].get(), items[i].get());
        ASSERT_EQ(audio.requests().size(), 1u) << i;
        EXPECT_EQ(audio.requests()[0].clip, cases[i].clip) << i;
        EXPECT_EQ(audio.requests()[0].source, cases[i].channel) << i;
    }
}

struct RemovalCase {
    const char* name;
    // With parts, the first part of the group is eaten and the group is its parent; with 0 the
    // parent is the spawner itself.
    int groupParts;                     // 0: a simple item right under the spawner
    std::vector<std::string> children;  // of a simple item
    int filler;                         // other items on the spawner
    // An item whose children shrink stays for 0.2 s, one that shrinks as a whole for 0.1 s.
    float goneAfter;                    // seconds until the eaten node goes
    bool parentGoes;                    // the group (or the spawner) goes with it
    int replacements;                   // new items the spawner makes
};

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class PickupRemoval : public PickupTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(PickupRemoval, EatenItemGoesWithItsUsedUpGroup) {
    const RemovalCase c = GetParam();
    eng::Ref<eng::GameObject> eaten, parent, icon, unit;
    eng::Random::InitState(5);
    Build(
        [&](eng::Scene& s) {
            eng::GameObject* item;
            if (c.groupParts > 0) {
                eng::GameObject* group = food_test::MakeGroup(s, Food(), c.groupParts);
                group->transform()->SetPosition({30, 0, 30});
                // Part 0 has local position 0, so it stands where the group does.
                item = group->transform()->GetChild(0)->gameObject();
            } else {
                item = MakeItem(s, Food(), EatName::Other, c.children);
                item->transform()->SetPosition({30, 0, 30});
            }
            eaten = item;
            parent = item->transform()->parent()->gameObject();
            // Stays empty for items without an icon, and the check that it is hidden is then
            // skipped.
            if (eng::Transform* i = item->transform()->Find("MiniMapIcon")) icon = i->gameObject();
            unit = food_test::MakeLoneUnit(s, true, kAway);
        },
        c.filler);
    // Taken after the first frame and before the contact: 10 fillers and the item or group make
    // 11.
    const int spawnerChildren = Food()->childCount();

    Touch(unit.get(), eaten.get());
    ASSERT_TRUE(TriggerOf(eaten.get())->isTarget());
    if (icon) {
        EXPECT_FALSE(icon->activeSelf());  // hidden at once, not shrunk
    }
    // With two children or more the children shrink, otherwise the node itself.
    if (eaten->transform()->childCount() >= 2) {
        // The node keeps its own scale here; shrinking it as well would shrink the children twice
        // over.
        EXPECT_EQ(eaten->transform()->localScale().x, 1.0f);
        for (eng::Transform* child : eaten->transform()->children()) {
            if (child->gameObject() != icon.get()) {
                EXPECT_LT(child->localScale().x, 1.0f);
            }
        }
    } else {
        EXPECT_LT(eaten->transform()->localScale().x, 1.0f);
    }

    // Checks the removal from both sides: still there 0.06 s before the due time, gone 0.02 s
    // after it. For 0.1 s that means 0.04 s and 0.12 s after the contact frame.
    arena.RunFor(c.goneAfter - 0.06f);
    EXPECT_TRUE(eaten);
    arena.RunFor(0.08f);
    EXPECT_FALSE(eaten);
    EXPECT_EQ(!parent, c.parentGoes);
    // Once the spawner has gone with its food there are no children to count, and Food() would go
    // through an empty reference.
    if (!spawner) return;
    int common = 0;
    for (eng::Transform* child : Food()->children()) common += child->gameObject()->name == "common";
    EXPECT_EQ(common, c.replacements);
    const bool groupWent = c.groupParts > 0 && c.parentGoes;
    // A part eaten out of a group that stays leaves the spawner's own count alone: 11 - 0 + 0 =
    // 11. A plain item takes one away: 11 - 1 = 10. A used-up group takes one away and its
    // replacement adds one: 11 - 1 + 1 = 11.
    EXPECT_EQ(Food()->childCount(),
              spawnerChildren - (c.groupParts > 0 && !groupWent ? 0 : 1) + c.replacements);
}

// In these cases a parent goes when it had two children before the contact: the group of 2, or the
// spawner with one filler and the item. The group of 3 and the spawner with 11 stay. Only the
// group is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickupRemoval,
    ::testing::Values(RemovalCase{"PlainItemShrinks", 0, {}, 10, 0.1f, false, 0},
                      RemovalCase{"ItemWithOneChildShrinks", 0, {"Mesh"}, 10, 0.1f, false, 0},
                      RemovalCase{
                          "ItemWithIconShrinksItsParts", 0, {"Mesh", "MiniMapIcon"}, 10, 0.2f, false, 0},
                      RemovalCase{"PartOfABigGroupGoesAlone", 3, {}, 10, 0.2f, false, 0},
                      RemovalCase{"UsedUpGroupGoesAndIsReplaced", 2, {}, 10, 0.2f, true, 1},
                      RemovalCase{"NearlyEmptySpawnerGoesWithItsFood", 0, {}, 1, 0.1f, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, AnItemWithoutASpawnerIsUsedUpAndGivesNothing) {
    eng::Ref<eng::GameObject> item, unit;
    // Capturing starts before Build, because the items write their message during the load or its
    // first frame, one for each of the four.
    eng::Log::Capture log;
    Build(
        [&](eng::Scene& s) {
            for (int i = 0; i < 3; ++i)
                MakeItem(s, Food(), EatName::Pizza)->transform()->SetPosition({40, 0, 40});
            item = MakeItem(s, Food(), EatName::Pizza);
            item->transform()->SetPosition({20, 0, 20});
            unit = food_test::MakeLoneUnit(s, true, kAway);
        },
        10, false);
    EXPECT_EQ(log.Count("EAT NULL"), 4);
    const int64_t eaten = EatTrigger::eatenCount();

    Touch(unit.get(), item.get());
    arena.RunFor(1.0f);
    // Used up but still standing at full size: without a spawner the item is marked and then
    // nothing more happens, no sound, no shrinking, no count.
    ASSERT_TRUE(item);
    EXPECT_TRUE(TriggerOf(item.get())->isTarget());
    EXPECT_EQ(item->transform()->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_TRUE(audio.requests().empty());
    EXPECT_EQ(EatTrigger::eatenCount(), eaten);
}

TEST_F(PickupTest, AUnitWithoutModifierUsesTheItemUpForNothing) {
    eng::Ref<eng::GameObject> item, unit;
    Build([&](eng::Scene& s) {
        item = MakeItem(s, Food(), EatName::Other);
        item->transform()->SetPosition({20, 0, 20});
        // Put together by hand because MakeLoneUnit would add a PlayerModifier. The tag, trigger
        // and kinematic body are kept, so the contact is reported as for any unit.
        unit = s.CreateObject("Unit");
        unit->tag = "Unit";
        unit->transform()->SetPosition(kAway);
        unit->AddComponent<eng::SphereCollider>()->SetIsTrigger(true);
        unit->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    });
    Touch(unit.get(), item.get());
    arena.RunFor(1.0f);
    ASSERT_TRUE(item);
    EXPECT_TRUE(TriggerOf(item.get())->isTarget());
    EXPECT_TRUE(audio.requests().empty());
}

TEST_F(PickupTest, AReplacementTouchedBeforeItStartsStillServes) {
    eng::Ref<eng::GameObject> unit;
    Build([&](eng::Scene& s) { unit = food_test::MakeLoneUnit(s, false, kAway); });
    // A template item that lands right on the unit: its first contact comes in the physics step before
    // its first start.
    eng::GameObject* tmpl = spawner->_eatTemplates[0].get();
    auto* trigger = tmpl->AddComponent<eng::SphereCollider>();
    trigger->SetIsTrigger(true);
    // Wide enough for any landing place: with a border of 10 the item lies at most about 14.2 from
    // the centre, where the unit stands, so a radius of 30 reaches it whatever the draw.
    trigger->SetRadius(30);
    tmpl->AddComponent<EatTrigger>();
    tmpl->transform()->SetLocalScale({1, 1, 1});
    unit->transform()->SetPosition({0, 0, 0});
    // Called between frames, so the new item has not started when the next frame's physics runs.
    spawner->AddEat(0);
    // The item grows from nothing: let it reach the unit within the same frame's physics.
    eng::GameObject* item = Food()->GetChild(Food()->childCount() - 1)->gameObject();
    item->transform()->SetLocalScale({1, 1, 1});
    // Lets the assertion below find out whether the item is still there before the plain pointer
    // is used again.
    eng::Ref<eng::GameObject> itemRef = item;
    arena.Frames(1);
    ASSERT_TRUE(itemRef);
    EXPECT_TRUE(TriggerOf(item)->isTarget());
    // One sound shows that the item really served the unit and was not just marked as used.
    EXPECT_EQ(audio.requests().size(), 1u);
}

}  // namespace
}  // namespace game
