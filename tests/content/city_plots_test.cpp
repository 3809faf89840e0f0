// The city's plots as the build makes them: a store from before the old town was built keeps every
// building it raised, and the plots come in tiers of rising prices under keys of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/city/city_tuning.hpp"
#include "content/meshes/city_meshes.hpp"
#include "content/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/view/camera.hpp"
#include "game/city/building_control.hpp"
#include "game/city/character_control.hpp"
#include "game/city/plot_label_clearance.hpp"
#include "game/match/scene_indices.hpp"
#include "tests/content/built_scene.hpp"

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
        LoadBuiltScene(scene, physics, audio);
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

// The city on a phone held either way, as the transition switches it on.
class CityLabelsTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        Random::InitState(3);
        LoadBuiltScene(scene, physics, audio);
        scene.Frame(1.0f / 60.0f);
        scene.ForEachObject([](GameObject& o) {
            if (o.name == "City" && !o.isTemplate()) o.SetActive(true);
        });
        scene.Frame(1.0f / 60.0f);
    }

    Log::Silence quiet;
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services{{.store = &store, .audio = &audio, .haptics = &haptics, .screen = GetParam()}};
    Scene scene;
    PhysicsWorld physics{scene};
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The giant standing anywhere in a plot, its count and the plot's label stand apart on the screen.
TEST_P(CityLabelsTest, TheGiantsCountNeverCoversThePlotItStandsIn) {
    auto* giant = scene.FindObjectOfType<game::CharacterControl>();
    ASSERT_NE(giant, nullptr);
    auto* count = giant->_scoreBack->Find("Back")->GetComponent<RectTransform>();
    Camera* camera = scene.FindWithTag("MainCamera")->GetComponent<Camera>();
    std::vector<game::BuildingControl*> plots;
    for (auto* p : scene.FindObjectsOfType<game::BuildingControl>())
        if (!p->gameObject()->isTemplate()) plots.push_back(p);
    ASSERT_GE(plots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 zone = plots[i]->transform()->position();
        auto* label =
            plots[i]->transform()->parent()->Find("Label")->Find("Back")->GetComponent<RectTransform>();
        for (Vec3 step : {Vec3{0, 0, 0}, Vec3{0, 0, 6}, Vec3{4, 0, -6}}) {
            giant->transform()->SetPosition(zone + step);
            for (int f = 0; f < 120; ++f) scene.Frame(1.0f / 60.0f);
            const Rect a = game::ScreenBounds(*count, *camera), b = game::ScreenBounds(*label, *camera);
            EXPECT_FALSE(Overlap(a, b))
                << "plot " << i << " giant at +" << step.x << ", " << step.z << ": count " << a.y << ".."
                << a.yMax() << ", label " << b.y << ".." << b.yMax();
        }
    }
}

// Where the camera's view of the ground reaches past the city wall, it shows the fields round the
// city, never the city's bare street surface or the sky.
TEST_P(CityLabelsTest, PastTheWallTheViewShowsTheFields) {
    Transform* city = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        if (o.name == "City" && !o.isTemplate()) city = o.transform();
    });
    ASSERT_NE(city, nullptr);
    Transform* street = city->Find("Ground");
    ASSERT_NE(street, nullptr);
    const Vec3 sc = street->position(), ss = street->localScale();
    const Rect streetArea{sc.x - ss.x / 2, sc.z - ss.z / 2, ss.x, ss.z};
    // The fields are one mesh in world units, trees and all.
    ASSERT_NE(city->Find("Fields"), nullptr);
    MeshLibrary meshes;
    AddCityMeshes(meshes);
    const int fieldsMesh = meshes.Find("fields");
    ASSERT_NE(fieldsMesh, MeshLibrary::kNone);
    Vec3 lo, hi;
    meshes.Get(fieldsMesh).Bounds(lo, hi);
    const Rect fields{lo.x, lo.z, hi.x - lo.x, hi.z - lo.z};
    const float t = city::kWallThickness;
    const Rect walls{city::kWest - t, city::kSouth - t, city::kEast - city::kWest + 2 * t,
                     city::kNorth - city::kSouth + 2 * t};
    auto* giant = scene.FindObjectOfType<game::CharacterControl>();
    Camera* camera = scene.FindWithTag("MainCamera")->GetComponent<Camera>();
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    for (Vec3 at : {Vec3{0, 0, city::kNorth - 8}, Vec3{0, 0, city::kSouth + 8}, Vec3{city::kWest + 8, 0, 0},
                    Vec3{city::kEast - 8, 0, city::kNorth - 8}}) {
        giant->transform()->SetPosition(at);
        for (int f = 0; f < 120; ++f) scene.Frame(1.0f / 60.0f);
        const Transform* eye = camera->transform();
        for (float sx : {-1.0f, 0.0f, 1.0f})
            for (float sy : {-1.0f, 0.0f, 1.0f}) {
                const Vec3 dir = eye->forward() + eye->right() * (sx * tanHalf * camera->aspect()) +
                                 eye->up() * (sy * tanHalf);
                ASSERT_LT(dir.y, 0) << "the view reaches the sky";
                const Vec3 hit = eye->position() + dir * (-eye->position().y / dir.y);
                const std::string where = "giant at " + std::to_string(at.x) + ", " + std::to_string(at.z) +
                                          ", ground seen at " + std::to_string(hit.x) + ", " +
                                          std::to_string(hit.z);
                EXPECT_TRUE(fields.Contains({hit.x, hit.z})) << where;
                if (!walls.Contains({hit.x, hit.z})) {
                    EXPECT_FALSE(streetArea.Contains({hit.x, hit.z})) << where;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CityLabelsTest, ::testing::Values(Vec2{540, 960}, Vec2{960, 540}),
                         [](const auto& info) {
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
}  // namespace content
