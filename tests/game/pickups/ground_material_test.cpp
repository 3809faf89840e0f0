// The ground's material: the list in order over the first starts, then a random one; the play count
// advances and is flushed at every start, whatever the list holds.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "game/pickups/ground_material_control.hpp"
#include "game/services/saved_keys.hpp"
#include "tests/game/services/recording_store.hpp"

namespace game {
namespace {

// The tests recognise a material by its name alone, so each one gets a different name.
eng::Material Named(const char* name) {
    eng::Material m;
    m.name = name;
    return m;
}

// One start of the game scene: a ground renderer wearing "authored" and its control with materials.
std::string StartGround(const std::vector<std::optional<eng::Material>>& materials,
                        bool withRenderer = true) {
    // Each call builds a scene of its own, so only the caller's store carries anything from one
    // start to the next. The caller must keep its ServicesScope alive around the call.
    eng::Scene scene;
    eng::GameObject* ground = scene.CreateObject("Ground");
    auto* renderer = ground->AddComponent<eng::MeshRenderer>();
    renderer->material = Named("authored");
    auto* control = ground->AddComponent<GroundMaterialControl>();
    // Without this link the renderer still exists and wears "authored"; only the control doesn't
    // know it, so the returned name shows whether the ground was touched.
    if (withRenderer) control->_renderer = renderer;
    control->_allMaterials = materials;
    // The control's fields are filled before this frame because it picks the material on its first
    // one.
    scene.Frame(0.02f);
    return renderer->material.name;
}

const std::vector<std::optional<eng::Material>> kThree = {Named("grass"), Named("sand"), Named("snow")};

TEST(GroundMaterial, FirstStartsWalkTheListThenDrawAtRandom) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    const char* expected[] = {"grass", "sand", "snow"};
    // The stored count before a start is the index into the list: 0 gives grass, 1 sand, 2 snow,
    // and each start leaves it one higher.
    for (int start = 0; start < 3; ++start) {
        EXPECT_EQ(StartGround(kThree), expected[start]) << start;
        EXPECT_EQ(store.DurableInt(keys::kPlayCount), start + 1);
    }
    std::set<std::string> drawn;
    eng::Random::InitState(9);
    // From a count of 3 the list is used up. The 37 seeded draws must bring up all three
    // materials, the first included, and the count goes on rising.
    for (int start = 3; start < 40; ++start) {
        drawn.insert(StartGround(kThree));
        EXPECT_EQ(store.DurableInt(keys::kPlayCount), start + 1);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"grass", "sand", "snow"}));
}

struct CountCase {
    const char* name;
    // A negative count is taken as 0 before it is raised, so -4 picks grass and writes 1, not -3.
    std::optional<int> stored;  // "PlayCount" before the start; none = absent
    const char* material;
    int written;
};

class GroundMaterialCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(GroundMaterialCount, StoredCountPicksTheMaterial) {
    const CountCase c = GetParam();
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    if (c.stored) store.SetInt(keys::kPlayCount, *c.stored);
    EXPECT_EQ(StartGround(kThree), c.material);
    EXPECT_EQ(store.DurableInt(keys::kPlayCount), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundMaterialCount,
                         ::testing::Values(CountCase{"Absent", std::nullopt, "grass", 1},
                                           CountCase{"Zero", 0, "grass", 1},
                                           CountCase{"NegativeCountsAsZero", -4, "grass", 1},
                                           CountCase{"Second", 1, "sand", 2},
                                           CountCase{"LastInTheList", 2, "snow", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroundMaterial, AFullCountStaysAtTheIntRangeInsteadOfWrapping) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    // One more than INT_MAX would overflow a signed int, so the count has to stay put. The
    // material isn't checked, since at this count it is drawn at random.
    store.SetInt(keys::kPlayCount, INT_MAX);
    StartGround(kThree);
    EXPECT_EQ(store.DurableInt(keys::kPlayCount), INT_MAX);
}

TEST(GroundMaterial, MissingPiecesLeaveTheGroundAsItIsButStillCount) {
    test::RecordingStore store;
    eng::ServicesScope services{{.store = &store}};
    // The three starts share one store and so run at counts 0, 1 and 2: the first meets the empty
    // entry at index 0, the second would have picked sand, the third has no list. Each still adds
    // one, which makes 3.
    EXPECT_EQ(StartGround({std::nullopt, Named("sand")}), "authored");  // empty entry
    EXPECT_EQ(StartGround(kThree, false), "authored");                  // no renderer
    EXPECT_EQ(StartGround({}), "authored");                             // empty list
    EXPECT_EQ(store.DurableInt(keys::kPlayCount), 3);
}

}  // namespace
}  // namespace game
