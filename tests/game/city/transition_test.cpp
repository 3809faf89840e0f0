// The switch from a won arena to the city: the HUD's exit, the gathering of the flying bodies, the
// giant's growth and the switch, each at its time; the skin the giant takes; which units fly.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.hpp"
#include "game/city/control_scenes.hpp"
#include "game/city/control_scenes_parts.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

using eng::Transform;
using eng::Vec3;

constexpr int kSkins = 3;
constexpr int kCrowdCount = 57;  // what the match controller hands over; not the number of units

// An arena (the player's roster, food, HUD with rating bars, camera rig) and an inactive city holding
// the giant, with three skins' worth of materials, cells, bursts and head decorations.
class TransitionTest : public CityTest {
protected:
    void SetUp() override {
        arena = scene.CreateObject("Arena");
        roster = scene.CreateObject("Units", arena->transform())->transform();
        food = scene.CreateObject("Food", arena->transform())->transform();
        rig = scene.CreateObject("Rig")->transform();
        rig->SetPosition({0, 29, -23});
        hud = scene.CreateObject("HUD")->AddComponent<eng::CanvasGroup>();
        for (int i = 0; i < 3; ++i) bars.push_back(scene.CreateObject("Bar", hud->transform())->transform());

        city = scene.CreateObject("City");
        city->SetActive(false);
        giant = MakeGiant({200, 0, 0}, city->transform());
        heads = scene.CreateObject("Heads", giant->transform())->transform();
        for (int k = 0; k < kSkins; ++k) AddHead(std::to_string(k));
        body = scene.CreateObject("Body", giant->transform())->AddComponent<eng::MeshRenderer>();
        body->material.name = "authored";

        control = scene.CreateObject("ControlScenes")->AddComponent<game::ControlScenes>();
        game::ControlScenesParts parts;
        for (int k = 0; k < kSkins; ++k) {
            game::GiantSkin& skin = parts.skins.emplace_back();
            skin.body.name = "skin" + std::to_string(k);
            skin.cell = MakeCellTemplate();
            skin.burst = MakeParticleTemplate("Burst" + std::to_string(k));
        }
        parts.city = city;
        parts.giant = giant;
        parts.body = body;
        parts.heads = heads;
        parts.camera = camera;
        game::ControlScenesLinks links;
        links.playerUnits = roster;
        links.food = food;
        links.cameraRig = rig;
        links.hud = hud;
        links.ratingBars.assign(bars.begin(), bars.end());
        links.arenaRoot = arena;
        game::WireControlScenes(*control, links, parts);
    }

    /// A unit of the player's crowd: an "Action" child and the flying "Body" child (inactive), which
    /// sits bodyOffset from the unit's origin.
    eng::GameObject* AddUnit(Vec3 at, bool active = true, Vec3 bodyOffset = {}) {
        eng::GameObject* u = scene.CreateObject("Unit", roster);
        u->transform()->SetPosition(at);
        scene.CreateObject("Action", u->transform());
        eng::GameObject* flying = scene.CreateObject("Body", u->transform());
        flying->transform()->SetLocalPosition(bodyOffset);
        flying->SetActive(false);
        u->SetActive(active);
        units.push_back(u);
        return u;
    }
    eng::GameObject* AddHead(const std::string& name) {
        eng::GameObject* h = scene.CreateObject(name, heads);
        h->SetActive(false);
        return h;
    }
    /// Starts the transition now; returns the time the sequence counts from.
    double Start(int count = kCrowdCount) {
        control->CityScene(count);
        return eng::Time::time;
    }
    void RunUntil(double t0, double seconds) {
        while (eng::Time::time - t0 < seconds - 1e-4) Frames(1);
    }
    Transform* GiantT() const { return giant->transform(); }
    float GiantScale() const { return GiantT()->localScale().x; }
    bool Switched() const { return city->activeSelf() && !arena->activeSelf(); }
    Transform* FlyingBody(size_t i) const { return bodiesOf[i]; }

    /// Keeps each unit's body, which leaves its unit for the flight.
    void RememberBodies() {
        for (eng::GameObject* u : units) bodiesOf.push_back(u->transform()->GetChild(1));
    }

    eng::GameObject* arena = nullptr;
    Transform* roster = nullptr;
    Transform* food = nullptr;
    Transform* rig = nullptr;
    eng::CanvasGroup* hud = nullptr;
    std::vector<Transform*> bars;
    eng::GameObject* city = nullptr;
    game::CharacterControl* giant = nullptr;
    Transform* heads = nullptr;
    eng::MeshRenderer* body = nullptr;
    game::ControlScenes* control = nullptr;
    std::vector<eng::GameObject*> units;
    std::vector<Transform*> bodiesOf;
};

TEST_F(TransitionTest, EachStepComesAtItsTime) {
    // Around (10, 2, 20): two bodies fly 1 s, two fly 2 s.
    AddUnit({0, 2, 20});
    AddUnit({20, 2, 20});
    AddUnit({10, 2, 0});
    AddUnit({10, 2, 40});
    RememberBodies();
    const Vec3 centre{10, 2, 20};
    Frames(1);
    const double t0 = Start();

    // The rating bars shrink one after another, 0.1 s apart.
    RunUntil(t0, 0.08);
    EXPECT_LT(bars[0]->localScale().x, 1);
    EXPECT_EQ(bars[1]->localScale().x, 1);
    RunUntil(t0, 0.12);
    EXPECT_LT(bars[1]->localScale().x, 1);
    EXPECT_EQ(bars[2]->localScale().x, 1);

    // Gathering at 0.1 x (3 bars + 1), once the HUD has faded.
    RunUntil(t0, 0.38);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_TRUE(units[0]->activeSelf());
    EXPECT_EQ(GiantT()->parent(), city->transform());
    RunUntil(t0, 0.4);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud->alpha(), 0);
    for (eng::GameObject* u : units) EXPECT_FALSE(u->activeSelf());
    for (size_t i = 0; i < units.size(); ++i) {
        EXPECT_TRUE(FlyingBody(i)->gameObject()->activeSelf());
        EXPECT_EQ(FlyingBody(i)->parent()->gameObject()->name, "CellParent");
        EXPECT_EQ(FlyingBody(i)->parent()->parent(), control->transform());
    }
    EXPECT_EQ(GiantT()->parent(), control->transform());
    EXPECT_LT(Vec3::Distance(GiantT()->position(), {centre.x, 0.5f, centre.z}), 1e-4f);
    EXPECT_FLOAT_EQ(GiantScale(), 0.3f);
    EXPECT_FALSE(giant->_characterController->enabled());
    EXPECT_EQ(giant->GetScore(), kCrowdCount);
    EXPECT_EQ(giant->_scoreText->text, std::to_string(kCrowdCount));
    EXPECT_EQ(LightPulses(), 1) << "the first body's pulse";

    // The giant grows from the nearest body's arrival on; bodies vanish as they arrive.
    RunUntil(t0, 1.38);
    EXPECT_FLOAT_EQ(GiantScale(), 0.3f);
    EXPECT_TRUE(FlyingBody(0)->gameObject()->activeSelf());
    RunUntil(t0, 1.42);
    EXPECT_GT(GiantScale(), 0.3f);
    EXPECT_FALSE(FlyingBody(0)->gameObject()->activeSelf());
    EXPECT_TRUE(FlyingBody(2)->gameObject()->activeSelf());
    RunUntil(t0, 2.42);
    EXPECT_FALSE(FlyingBody(2)->gameObject()->activeSelf());

    // The switch, after the shortest and the longest flight.
    RunUntil(t0, 3.38);
    EXPECT_FALSE(Switched());
    EXPECT_TRUE(events.Named("city_start").empty());
    RunUntil(t0, 3.4);
    ASSERT_TRUE(Switched());
    EXPECT_EQ(GiantT()->parent(), city->transform());
    EXPECT_TRUE(giant->_characterController->enabled());
    EXPECT_FLOAT_EQ(GiantScale(), 4);
    EXPECT_FALSE(FlyingBody(0)->parent()->gameObject()->activeSelf()) << "CellParent goes";
    // The view ends where the city camera takes over.
    EXPECT_LT(
        Vec3::Distance(rig->position(), Vec3{centre.x, 0.5f, centre.z} + game::ControlScenes::kCameraOffset),
        1e-3f);
    EXPECT_LT(eng::Quat::Angle(rig->rotation(), eng::Quat::Euler(42.84f, 0, 0)), 0.05f);
    EXPECT_EQ(camera->followOffset, game::ControlScenes::kCameraOffset);
    ASSERT_EQ(events.Named("city_start").size(), 1u);
    EXPECT_EQ(events.Named("city_start")[0].Int("score"), kCrowdCount);
}

class SkinChoiceTest : public TransitionTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SkinChoiceTest, TheGiantTakesTheStoredSkin) {
    const auto [stored, expected] = GetParam();
    if (stored != 100) store.SetInt("CurrentIndex", stored);  // 100 stands for "absent"
    AddUnit({0, 2, 0});
    AddUnit({4, 2, 0});
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.4);

    EXPECT_EQ(control->skinIndex(), expected);
    EXPECT_EQ(body->material.name, "skin" + std::to_string(expected));
    for (int k = 0; k < kSkins; ++k) EXPECT_EQ(heads->GetChild(k)->gameObject()->activeSelf(), k == expected);
    EXPECT_EQ(giant->cellUnit(), control->_allCellSkins[expected].get());
    EXPECT_EQ(giant->particleTemplate(), control->_allParticlesForSkins[expected].get());
    ASSERT_EQ(control->_particles.size(), 3u);
    for (const auto& copy : control->_particles) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->gameObject()->name, "Burst" + std::to_string(expected));
        EXPECT_EQ(copy->transform()->parent(), control->transform());
        EXPECT_LT(Vec3::Distance(copy->transform()->position(), {2, 2, 0}), 1e-4f) << "at the centre itself";
    }
}

// Absent and negative read as skin 0; an index past the authored lists falls back to their first entry.
INSTANTIATE_TEST_SUITE_P(StoredIndex, SkinChoiceTest,
                         testing::Values(std::pair{100, 0}, std::pair{-3, 0}, std::pair{0, 0},
                                         std::pair{2, 2}, std::pair{9, 0}));

TEST_F(TransitionTest, ALaterCallChangesNothing) {
    AddUnit({0, 2, 0});
    AddUnit({20, 2, 0});  // both fly 1 s
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.2);
    control->CityScene(99);
    RunUntil(t0, 0.5);
    control->CityScene(99);
    EXPECT_EQ(giant->GetScore(), kCrowdCount);
    EXPECT_EQ(control->_particles.size(), 3u);
    RunUntil(t0, 2.38);
    EXPECT_FALSE(Switched());
    RunUntil(t0, 2.4);
    EXPECT_TRUE(Switched());
    EXPECT_EQ(events.Named("city_start").size(), 1u);
}

TEST_F(TransitionTest, OnlyActiveUnitsCountFlyAndTakeTurns) {
    // 20 units in play between 20 that are not: the idle ones would pull the centre away and add a pulse.
    for (int i = 0; i < 20; ++i) {
        AddUnit({static_cast<float>(i % 5), 2, static_cast<float>(i / 5)});
        AddUnit({500, 2, 500}, false);
    }
    RememberBodies();
    int count = 0;
    EXPECT_LT(Vec3::Distance(control->AvaragePos(count), {2, 2, 1.5f}), 1e-4f);
    EXPECT_EQ(count, 20);
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.4);
    EXPECT_EQ(LightPulses(), 2) << "bodies 0 and 15";
    for (size_t i = 1; i < units.size(); i += 2) {
        EXPECT_FALSE(units[i]->activeSelf());
        EXPECT_EQ(FlyingBody(i)->parent(), units[i]->transform()) << "an idle unit's body stays home";
    }
    EXPECT_LT(Vec3::Distance(GiantT()->position(), {2, 0.5f, 1.5f}), 1e-4f);
    // Bursts come with bodies 0, 5, 10 and 15, on arrival.
    for (const auto& copy : control->_particles) EXPECT_FALSE(copy->isEmitting());
    RunUntil(t0, 0.8);
    int playing = 0;
    for (const auto& copy : control->_particles) playing += copy->isPlaying();
    EXPECT_GE(playing, 1);
}

TEST_F(TransitionTest, AUnitWithoutItsFlyingBodySimplyGoes) {
    AddUnit({0, 2, 0});
    eng::GameObject* bare = scene.CreateObject("Bare unit", roster);
    bare->transform()->SetPosition({10, 2, 0});
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.4);
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_LT(Vec3::Distance(GiantT()->position(), {5, 0.5f, 0}), 1e-4f) << "it still counts for the centre";
    RunUntil(t0, 1.5);
    EXPECT_TRUE(Switched());
}

TEST_F(TransitionTest, OnlyFoodInPlayShrinks) {
    eng::GameObject* eaten = scene.CreateObject("Apple", food);
    eaten->SetActive(false);
    eng::GameObject* lying = scene.CreateObject("Pizza", food);
    AddUnit({0, 2, 0});
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.6);
    EXPECT_EQ(lying->transform()->localScale(), Vec3{});
    EXPECT_EQ(eaten->transform()->localScale(), Vec3::one());
}

TEST_F(TransitionTest, ABodyAlreadyAtTheCentreVanishesAtOnce) {
    // A lone unit is its own centre: its body flies nowhere, so growth and switch follow at once.
    AddUnit({30, 2, -5});
    RememberBodies();
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.4);
    EXPECT_TRUE(FlyingBody(0)->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(FlyingBody(0)->gameObject()->activeSelf());
    Frames(2);
    EXPECT_TRUE(Switched());
    EXPECT_FLOAT_EQ(GiantScale(), 4);
}

TEST_F(TransitionTest, ALoneBodysFlightSetsBothTheGrowthAndTheSwitch) {
    AddUnit({30, 2, -5}, true, {3, 0, 4});  // 5 from the centre: half a second of flight
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.88);
    EXPECT_FLOAT_EQ(GiantScale(), 0.3f);
    RunUntil(t0, 0.92);
    EXPECT_GT(GiantScale(), 0.3f);
    RunUntil(t0, 1.38);
    EXPECT_FALSE(Switched());
    RunUntil(t0, 1.4);
    EXPECT_TRUE(Switched());
}

TEST_F(TransitionTest, WithNoUnitInPlayTheGiantGathersWhereItStands) {
    AddUnit({0, 2, 0}, false);
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.4);
    EXPECT_LT(Vec3::Distance(GiantT()->position(), {200, 0.5f, 0}), 1e-4f);
    EXPECT_EQ(LightPulses(), 0);
    Frames(3);
    EXPECT_TRUE(Switched());
    EXPECT_EQ(giant->GetScore(), kCrowdCount);
}

TEST_F(TransitionTest, AMissingHeadDecorationLeavesTheHeadsAlone) {
    store.SetInt("CurrentIndex", 1);
    heads->GetChild(1)->gameObject()->name = "spare";
    AddHead("x");
    AddUnit({0, 2, 0});
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.5);
    for (Transform* h : heads->children())
        EXPECT_FALSE(h->gameObject()->activeSelf()) << h->gameObject()->name;
    EXPECT_EQ(body->material.name, "skin1");
    Frames(3);
    EXPECT_TRUE(Switched());
}

TEST_F(TransitionTest, WithoutRatingBarsTheHudFadesAtOnce) {
    control->_ratingBars.clear();
    AddUnit({0, 2, 0});
    Frames(1);
    const double t0 = Start();
    RunUntil(t0, 0.08);
    EXPECT_TRUE(hud->gameObject()->activeSelf());
    EXPECT_LT(hud->alpha(), 1);
    RunUntil(t0, 0.1);
    EXPECT_FALSE(hud->gameObject()->activeSelf());
}

}  // namespace
}  // namespace city_test
