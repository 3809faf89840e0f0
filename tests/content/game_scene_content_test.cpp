// The game scene as the build makes it holds what a match needs: the crowds with their tags, skins
// that tell them apart, a full food layout with its special kinds, a director over moving rivals,
// and the ground's looks. Checked on a first launch (a fresh store), after the scene's first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "content/skins.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/match/scene_indices.hpp"
#include "game/opponents/ai_crowd_movement.hpp"
#include "game/opponents/ai_manager.hpp"
#include "game/pickups/eat_control.hpp"
#include "game/pickups/eat_trigger.hpp"
#include "game/pickups/ground_material_control.hpp"
#include "tests/content/built_scene.hpp"

namespace content {
namespace {

using namespace eng;

constexpr int kCrowds = 6;  // the player's and five rivals

class GameSceneContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(5);
        LoadBuiltScene(scene, physics, audio);
        scene.Frame(1.0f / 60.0f);  // every start has run: skins dealt, food laid out
    }

    std::vector<game::CrowdControl*> Crowds() const {
        std::vector<game::CrowdControl*> out;
        for (auto* c : scene.FindObjectsOfType<game::CrowdControl>(true))
            if (!c->gameObject()->isTemplate()) out.push_back(c);
        return out;
    }

    Log::Silence quiet;
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services{{.store = &store, .audio = &audio, .haptics = &haptics}};
    Scene scene;
    PhysicsWorld physics{scene};
};

// Every pickup under node (itself included), templates' parts too.
std::vector<game::EatTrigger*> PickupsUnder(const GameObject& node) {
    return node.GetComponentsInChildren<game::EatTrigger>(true);
}

TEST_F(GameSceneContentTest, SixCrowdsInColoursOfTheirOwnWithThePlayerTagged) {
    const std::vector<game::CrowdControl*> crowds = Crowds();
    ASSERT_EQ(crowds.size(), static_cast<size_t>(kCrowds));
    int players = 0;
    for (game::CrowdControl* c : crowds) {
        if (!c->gameObject()->CompareTag("MainCrowd")) continue;
        ++players;
        ASSERT_TRUE(c->_playerParent);
        EXPECT_TRUE(c->_playerParent->gameObject()->CompareTag("MainUnits"));
        EXPECT_GT(c->UnitCount(), 0);
    }
    EXPECT_EQ(players, 1);
    // Crowds are told apart by colour alone on the board, the minimap and the field.
    for (size_t i = 0; i < crowds.size(); ++i)
        for (size_t j = i + 1; j < crowds.size(); ++j)
            EXPECT_NE(crowds[i]->GetUnitColor(), crowds[j]->GetUnitColor())
                << crowds[i]->gameObject()->name << " and " << crowds[j]->gameObject()->name;

    const std::vector<Skin>& skins = Skins();
    ASSERT_GE(skins.size(), static_cast<size_t>(kCrowds));
    for (size_t i = 0; i < skins.size(); ++i)
        for (size_t j = i + 1; j < skins.size(); ++j)
            EXPECT_NE(skins[i].body, skins[j].body) << skins[i].name << " and " << skins[j].name;
}

// A player who bought and wears another skin still meets no rival in it: the rivals draw from every
// skin but the worn one, the default included. A stored index past the skins leaves the default on.
TEST(GameSceneSkinsTest, NoRivalWearsTheSkinThePlayerWears) {
    for (int worn : {1, 4, 7, 99})
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("wearing skin " + std::to_string(worn) + ", seed " + std::to_string(seed));
            Log::Silence quiet;
            MemoryStore store;
            store.SetInt("Skin" + std::to_string(worn), -2);
            store.SetInt("CurrentIndex", worn);
            const size_t wears = worn < static_cast<int>(Skins().size()) ? static_cast<size_t>(worn) : 0;
            RecordingAudio audio;
            RecordingHaptics haptics;
            ServicesScope services{{.store = &store, .audio = &audio, .haptics = &haptics}};
            Random::InitState(seed);
            Scene scene;
            PhysicsWorld physics{scene};
            LoadBuiltScene(scene, physics, audio);
            scene.Frame(1.0f / 60.0f);
            const game::CrowdControl* player = nullptr;
            std::vector<const game::CrowdControl*> rivals;
            for (auto* c : scene.FindObjectsOfType<game::CrowdControl>(true)) {
                if (c->gameObject()->isTemplate()) continue;
                if (c->gameObject()->CompareTag("MainCrowd"))
                    player = c;
                else
                    rivals.push_back(c);
            }
            ASSERT_NE(player, nullptr);
            ASSERT_EQ(rivals.size(), static_cast<size_t>(kCrowds - 1));
            EXPECT_EQ(player->GetUnitColor(), Skins()[wears].body);
            for (const game::CrowdControl* r : rivals)
                EXPECT_NE(r->GetUnitColor(), player->GetUnitColor()) << r->gameObject()->name;
        }
}

TEST_F(GameSceneContentTest, AFullFoodLayoutWithPizzaAndGroupsOfPartsOnTheMinimap) {
    auto* food = scene.FindObjectOfType<game::EatControl>();
    ASSERT_NE(food, nullptr);
    int laidOut = 0;
    for (Transform* item : food->transform()->children()) laidOut += item->gameObject()->activeSelf();
    EXPECT_EQ(laidOut, 300);

    bool pizza = false, group = false;
    for (const auto& t : food->_eatTemplates) {
        ASSERT_TRUE(t);
        const std::vector<game::EatTrigger*> parts = PickupsUnder(*t);
        ASSERT_FALSE(parts.empty()) << t->name << " cannot be eaten";
        for (game::EatTrigger* p : parts) pizza = pizza || p->eatName == game::EatName::Pizza;
        // A group is eaten part by part, each part with its own dot on the minimap.
        if (t->GetComponent<game::EatTrigger>() || parts.size() < 2) continue;
        bool everyPartOnTheMap = true;
        for (game::EatTrigger* p : parts)
            everyPartOnTheMap = everyPartOnTheMap && p->transform()->Find("MiniMapIcon");
        group = group || everyPartOnTheMap;
    }
    EXPECT_TRUE(pizza) << "no pizza among the food kinds";
    EXPECT_TRUE(group) << "no group food whose parts show on the minimap";
}

TEST_F(GameSceneContentTest, TheDirectorLeadsFiveRivalsThatMove) {
    auto* director = scene.FindObjectOfType<game::AIManager>();
    ASSERT_NE(director, nullptr);
    int rivals = 0;
    for (const auto& c : director->_allCrowds) {
        ASSERT_TRUE(c);
        if (c->gameObject()->CompareTag("MainCrowd")) continue;
        ++rivals;
        auto* steering = c->GetComponent<game::AICrowdMovement>();
        ASSERT_NE(steering, nullptr) << c->gameObject()->name;
        EXPECT_GT(steering->_speed, 0) << c->gameObject()->name << " would stand still";
    }
    EXPECT_EQ(rivals, kCrowds - 1);
}

TEST_F(GameSceneContentTest, TheGroundHasThreeLooksToCycleThrough) {
    auto* ground = scene.FindObjectOfType<game::GroundMaterialControl>();
    ASSERT_NE(ground, nullptr);
    ASSERT_TRUE(ground->_renderer);
    std::vector<Material> looks;
    for (const auto& m : ground->_allMaterials)
        if (m) looks.push_back(*m);
    ASSERT_GE(looks.size(), 3u);
    for (size_t i = 0; i < looks.size(); ++i)
        for (size_t j = i + 1; j < looks.size(); ++j) EXPECT_NE(looks[i], looks[j]) << i << " and " << j;
}

}  // namespace
}  // namespace content
