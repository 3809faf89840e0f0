// The food layout: made only once the first-play gift is given, one item of each special kind kept
// (three or four dropped at random), the common kind for the rest, each item placed, turned and grown
// on the square; and single items from a random template.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/pickups/eat_control.hpp"
#include "game/services/saved_keys.hpp"

namespace game {
namespace {

// Fifteen of these steps make 0.3 s, the time the growth test below gives the items to reach full
// size.
constexpr float kFrame = 0.02f;
constexpr float kBorder = 40;
// The template's scale, height and pitch differ from a fresh object's 1, 0 and 0, so an item that
// failed to take them over would show in the checks.
const eng::Vec3 kTemplateScale{1.5f, 1.5f, 1.5f};
constexpr float kTemplateY = 0.75f;
constexpr float kTemplatePitch = 20;

// Turns a template index into the name its items carry, so an index from combination() can be
// looked up in Counts(): 0 gives "common", 3 gives "special3".
std::string KindName(int i) { return i == 0 ? "common" : "special" + std::to_string(i); }

// A spawner with `templates` templates ("common", "special1", ...) and two authored items, in a
// scene of its own with its own store.
class SpawnerScene {
public:
    // firstPlay is stored before any frame runs, because the spawner decides about the layout in
    // the first one; nullopt leaves the key absent, which is a different case from a stored 0.
    SpawnerScene(int templates, std::optional<int> firstPlay, int maxSize = EatControl::kDefaultMaxSize) {
        if (firstPlay) store.SetInt(keys::kFirstPlay, *firstPlay);
        spawner = scene.CreateObject("Food")->AddComponent<EatControl>();
        for (int i = 0; i < templates; ++i) {
            eng::GameObject* t = scene.CreateTemplate(KindName(i));
            t->transform()->SetPosition({3, kTemplateY, -2});
            t->transform()->SetEulerAngles({kTemplatePitch, 30, 0});
            t->transform()->SetLocalScale(kTemplateScale);
            spawner->_eatTemplates.emplace_back(t);
        }
        spawner->_border = kBorder;
        spawner->_maxSize = maxSize;
        // The prefix "authored" matters: Items() tells the scene's own food from the spawner's by
        // it.
        for (const char* name : {"authored A", "authored B"}) {
            authored.emplace_back(scene.CreateObject(name, spawner->transform()));
        }
    }

    // Items made by the spawner, by template name.
    std::map<std::string, int> Counts() const {
        std::map<std::string, int> counts;
        // Children that are switched off are skipped, so authored items drop out once a layout has
        // replaced them; while they are still active they are counted under their own names.
        for (eng::Transform* child : spawner->transform()->children())
            if (child->gameObject()->activeSelf()) ++counts[child->gameObject()->name];
        return counts;
    }
    std::vector<eng::Transform*> Items() const {
        std::vector<eng::Transform*> items;
        // Goes by name and not by the active flag, so the authored items stay out whether or not
        // the layout has hidden them.
        for (eng::Transform* child : spawner->transform()->children())
            if (child->gameObject()->name.rfind("authored", 0) != 0) items.push_back(child);
        return items;
    }

    // Member order matters: services points at store, and the scene uses both, so the scene is
    // declared last of these and destroyed before them.
    eng::Log::Silence quiet;
    eng::MemoryStore store;
    eng::ServicesScope services{{.store = &store}};
    eng::Scene scene;
    EatControl* spawner = nullptr;
    std::vector<eng::Ref<eng::GameObject>> authored;
};

TEST(FoodLayout, WithoutTheFirstPlayGiftTheAuthoredFoodStays) {
    // An absent key, 0, a negative and 5 must all count as not given. The failure message prints
    // the absent key as 999.
    for (std::optional<int> flag :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-1}, std::optional<int>{5}}) {
        SpawnerScene s(10, flag);
        eng::Log::Capture log;
        s.scene.Frame(kFrame);
        EXPECT_EQ(s.Items().size(), 0u) << flag.value_or(999);
        EXPECT_EQ(log.Count("INSTANTIATED"), 0);
        for (auto& a : s.authored) EXPECT_TRUE(a->activeSelf());
    }
}

struct LayoutCase {
    // Counts the common kind too: 10 templates are 9 special kinds, so dropping three keeps 6 and
    // dropping four keeps 5.
    int templates;
    int keptIfThreeDropped;  // special kinds kept when three are dropped; one fewer when four
};

class FoodLayoutKinds : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FoodLayoutKinds, KeepsOneOfEachSurvivingSpecialKindAndFillsWithTheCommonKind) {
    const LayoutCase c = GetParam();
    int fourDropped = 0;
    constexpr int kSeeds = 40;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // Seeded before the first frame, where the layout draws, so a failing seed can be run
        // again with the same result.
        eng::Random::InitState(static_cast<uint64_t>(seed));
        SpawnerScene s(c.templates, kFlagSet);
        eng::Log::Capture log;
        s.scene.Frame(kFrame);

        std::map<std::string, int> counts = s.Counts();
        int specials = 0;
        for (int i = 1; i < c.templates; ++i) {
            // The count() check keeps operator[] from adding a zero entry for a kind that was
            // dropped.
            const int n = counts.count(KindName(i)) ? counts[KindName(i)] : 0;
            EXPECT_LE(n, 1) << KindName(i);
            specials += n;
        }
        const int kept = static_cast<int>(s.spawner->combination().size());
        // Together with the limit of one per kind and the lookup below, this ties combination() to
        // what really stands in the scene: no special item outside the list, and none listed but
        // missing.
        EXPECT_EQ(specials, kept);
        ASSERT_TRUE(kept == c.keptIfThreeDropped || kept == c.keptIfThreeDropped - 1) << "seed " << seed;
        if (kept < c.keptIfThreeDropped) ++fourDropped;
        for (int kind : s.spawner->combination()) EXPECT_EQ(counts[KindName(kind)], 1);
        // The common kind fills whatever the specials leave, so the total is the maximum size
        // however many kinds were dropped.
        EXPECT_EQ(counts["common"], EatControl::kDefaultMaxSize - kept);
        EXPECT_EQ(log.Count("INSTANTIATED"), EatControl::kDefaultMaxSize);
        for (auto& a : s.authored) EXPECT_FALSE(a->activeSelf());
    }
    // A fourth kind is dropped on a coin toss.
    EXPECT_GT(fourDropped, kSeeds / 4);
    EXPECT_LT(fourDropped, kSeeds * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(Templates, FoodLayoutKinds,
                         ::testing::Values(LayoutCase{10, 6}, LayoutCase{5, 1}, LayoutCase{8, 4}),
                         [](const auto& info) { return std::to_string(info.param.templates); });

TEST(FoodLayout, EveryItemLandsOnTheSquareTurnedAndGrowsToItsTemplateScale) {
    eng::Random::InitState(7);
    SpawnerScene s(6, kFlagSet);
    // The spawner is lowered by 1 so that world and local height differ: the items must still
    // stand at the template's 0.75 in the world.
    s.spawner->transform()->SetPosition({0, -1, 0});
    s.scene.Frame(kFrame);

    std::vector<eng::Transform*> items = s.Items();
    ASSERT_EQ(items.size(), static_cast<size_t>(EatControl::kDefaultMaxSize));
    std::map<int, int> yaws;
    // Both start at the opposite border, so the first item inside the square replaces them.
    float minX = kBorder, maxX = -kBorder;
    for (eng::Transform* item : items) {
        const eng::Vec3 p = item->position();
        EXPECT_LE(std::fabs(p.x), kBorder);
        EXPECT_LE(std::fabs(p.z), kBorder);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        EXPECT_FLOAT_EQ(p.y, kTemplateY);
        const eng::Vec3 e = item->eulerAngles();
        EXPECT_NEAR(e.x, kTemplatePitch, 1e-2f);
        // A roll of nearly zero may read as 359.999. Adding 180 before the remainder gives
        // 179.999, close to 180, where a plain comparison with 0 would fail.
        EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f), 180.0f, 1e-2f);
        const float yaw = std::round(e.y);
        EXPECT_NEAR(e.y, yaw, 1e-2f);
        // The yaw is a whole number of degrees; the remainder puts 360, rounded up from just
        // below, together with 0.
        ++yaws[static_cast<int>(yaw) % 360];
        // Growing from nothing.
        EXPECT_LT(item->localScale().x, kTemplateScale.x * 0.5f);
    }
    // Some items must lie beyond 36 on either side of x, so a layout bunched in the middle fails.
    EXPECT_LT(minX, -kBorder * 0.9f);
    EXPECT_GT(maxX, kBorder * 0.9f);
    EXPECT_GT(yaws.size(), 100u);

    for (int i = 0; i < 15; ++i) s.scene.Frame(kFrame);
    // Compared exactly: growth has to end on the template's scale itself, not merely close to it.
    for (eng::Transform* item : items) EXPECT_EQ(item->localScale(), kTemplateScale);
}

TEST(FoodLayout, AddEatWithoutAKindDrawsAnyTemplateTheCommonOneIncluded) {
    SpawnerScene s(5, std::nullopt);
    // The first frame passes without the gift, so no layout is made and the 200 items below come
    // from AddEat alone. The seed is set afterwards, so nothing drawn earlier shifts the sequence.
    s.scene.Frame(kFrame);
    eng::Random::InitState(3);
    for (int i = 0; i < 200; ++i) s.spawner->AddEat(-1);
    std::map<std::string, int> counts = s.Counts();
    // An even draw gives about 40 of each kind, so more than 10 leaves ample room for chance.
    for (int i = 0; i < 5; ++i) EXPECT_GT(counts[KindName(i)], 10) << KindName(i);
    EXPECT_EQ(s.Items().size(), 200u);
}

TEST(FoodLayout, TooFewTemplatesLeaveNoSpecialKindAndNeverReachPastTheList) {
    // Four templates hold three special kinds, and dropping three leaves none; with fewer there
    // are not even three to drop.
    for (int templates : {0, 1, 2, 4}) {
        eng::Random::InitState(11);
        SpawnerScene s(templates, kFlagSet, 20);
        eng::Log::Capture log;
        s.scene.Frame(kFrame);
        EXPECT_TRUE(s.spawner->combination().empty()) << templates;
        EXPECT_EQ(s.Items().size(), templates == 0 ? 0u : 20u) << templates;
        // The message is counted per attempt: with no templates it still appears 20 times though
        // no item is made.
        EXPECT_EQ(log.Count("INSTANTIATED"), 20);
        // An index equal to the list's size makes nothing, so only the random draw after it adds
        // an item, 20 to 21; with an empty list neither call does.
        s.spawner->AddEat(templates);  // one past the list
        s.spawner->AddEat(-1);
        EXPECT_EQ(s.Items().size(), templates == 0 ? 0u : 21u) << templates;
    }
}

}  // namespace
}  // namespace game
