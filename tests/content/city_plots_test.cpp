// The city's plots as the build makes them: a store from before the old town was built keeps every
// building it raised, and the plots come in tiers of rising prices under keys of their own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/city/building_control.hpp"
#include "game/match/scene_indices.hpp"

namespace content {
namespace {

using namespace eng;

struct StoredPlot {
    const char* key;
    int paid;
};
// What a player who finished the first city holds: the five plots at their prices.
constexpr StoredPlot kFinishedFirstCity[] = {
    {"PlotBakery", 20}, {"PlotLibrary", 45}, {"PlotTower", 80}, {"PlotStadium", 120}, {"PlotPalace", 150}};

class CityPlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(3);
        for (const StoredPlot& p : kFinishedFirstCity) store.SetInt(p.key, p.paid);
        scene.SetPhysics(&physics);
        GameSettings settings;
        CreateSoundChannels(audio, settings);
        RegisterScenes(scene, settings);
        scene.LoadSceneNow(game::kGameScene);
        scene.Frame(1.0f / 60.0f);
        // The city as the transition switches it on.
        scene.ForEachObject([](GameObject& o) {
            if (o.name == "City" && !o.isTemplate()) o.SetActive(true);
        });
        scene.Frame(1.0f / 60.0f);
    }
    // The plots cheapest first, as the builder made them.
    std::vector<game::BuildingControl*> Plots() const {
        std::vector<game::BuildingControl*> out;
        for (auto* p : scene.FindObjectsOfType<game::BuildingControl>(true))
            if (!p->gameObject()->isTemplate()) out.push_back(p);
        return out;
    }
    static std::string Key(const game::BuildingControl& p) {
        return p.transform()->parent()->gameObject()->name;
    }

    Log::Silence quiet;
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services{{.store = &store, .audio = &audio, .haptics = &haptics}};
    Scene scene;
    PhysicsWorld physics{scene};
};

TEST_F(CityPlotsTest, EveryBuildingAStoreRaisedStaysRaisedAndTheRestWait) {
    std::set<std::string> raised;
    for (game::BuildingControl* p : Plots()) {
        SCOPED_TRACE(Key(*p));
        if (p->complete()) raised.insert(Key(*p));
        // A finished plot is closed; an open one waits for its first point.
        EXPECT_EQ(p->transform()->parent()->gameObject()->activeSelf(), !p->complete());
    }
    std::set<std::string> expected;
    for (const StoredPlot& s : kFinishedFirstCity) expected.insert(s.key);
    EXPECT_EQ(raised, expected);
}

TEST_F(CityPlotsTest, PlotsRiseInPriceUnderKeysOfTheirOwn) {
    const std::vector<game::BuildingControl*> plots = Plots();
    ASSERT_GT(plots.size(), std::size(kFinishedFirstCity));
    std::set<std::string> keys;
    int last = 0;
    for (game::BuildingControl* p : plots) {
        SCOPED_TRACE(Key(*p));
        EXPECT_TRUE(keys.insert(Key(*p)).second) << "two plots share a key";
        EXPECT_EQ(Key(*p).rfind("Plot", 0), 0u) << "a plot key must not meet the game's other keys";
        EXPECT_GE(p->_buildingCost, last);
        last = p->_buildingCost;
    }
    // The dearest plot alone costs more than the whole first city.
    int firstCity = 0;
    for (const StoredPlot& s : kFinishedFirstCity) firstCity += s.paid;
    EXPECT_GT(last, firstCity);
}

}  // namespace
}  // namespace content
