// Small cities built in code: a giant shaped like the game's (capsule controller, tag "Character",
// animator, score label with its backing), inhabitants on routes, plots with their buildings, a cell
// template, a ramp with its pointer, the sound service and a joystick that covers the screen, in a scene
// with a physics world, a recording store, recording haptics and recording audio.
//
//   CityTest fixture; giant = MakeGiant({0, 0, 0});
//   Push(1, 0); Frames(10);   // the giant walks right
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/city/ai_character_control.hpp"
#include "game/city/building_control.hpp"
#include "game/city/cell_movement.hpp"
#include "game/city/cell_parts.hpp"
#include "game/city/character_control.hpp"
#include "game/city/city_ai_control.hpp"
#include "game/crowd/player_parts.hpp"
#include "game/services/sound_manager.hpp"
#include "tests/game/services/recording_store.hpp"

namespace city_test {

/// Frame time of every fixture run: one physics step per frame.
inline constexpr float kFrame = 0.02f;
/// Where every touch begins; the stick's radius is 100 px.
inline constexpr eng::Vec2 kTouch{300, 400};

/// Telemetry events in the order emitted, with their fields.
struct EventLog {
    struct Event {
        std::string name;
        eng::TelemetryFields fields;
        /// The field's integer value, or -999 when absent.
        int Int(const std::string& key) const {
            for (auto& [k, v] : fields)
                if (k == key && std::holds_alternative<int>(v)) return std::get<int>(v);
            return -999;
        }
        std::string Str(const std::string& key) const {
            for (auto& [k, v] : fields)
                if (k == key && std::holds_alternative<std::string>(v)) return std::get<std::string>(v);
            return {};
        }
    };
    /// A telemetry listener that writes into this log.
    eng::Telemetry::Listener Recorder() {
        return [this](std::string_view e, const eng::TelemetryFields& f) {
            events.push_back({std::string(e), f});
        };
    }
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

class CityTest : public ::testing::Test {
protected:
    CityTest() {
        scene.SetPhysics(&physics);
        medium = audio.CreateSource("Medium", 1);
        silent = audio.CreateSource("Silent", 1);
        // The service builds its maps when it wakes: its lists go in first.
        eng::GameObject* service = scene.CreateObject("SoundManager");
        service->SetActive(false);
        auto* sm = service->AddComponent<game::SoundManager>();
        for (game::SoundTypes t : game::kAllSoundTypes)
            sm->units.push_back({t, std::string(game::SoundTypesName(t))});
        sm->sources = {{game::VolumeLevels::Medium, medium}, {game::VolumeLevels::Silent, silent}};
        service->SetActive(true);
        stick = scene.CreateObject("Joystick")->AddComponent<eng::Joystick>();
        stick->radius = 100;
        cameraObject = scene.CreateObject("CityCamera");
        camera = cameraObject->AddComponent<eng::VirtualCamera>();
    }

    // ---- builders ----

    /// The giant at `at`, scale 4, with its label backing (scale 1.5) and text, animator and controller.
    game::CharacterControl* MakeGiant(eng::Vec3 at, eng::Transform* parent = nullptr) {
        eng::GameObject* g = scene.CreateObject("Giant", parent);
        g->tag = "Character";
        g->transform()->SetPosition(at);
        g->transform()->SetLocalScale({4, 4, 4});
        auto* controller = g->AddComponent<eng::CharacterController>();
        controller->SetRadius(0.6f);
        controller->SetHeight(2.6f);
        controller->SetCenter({0, 1.3f, 0});
        eng::GameObject* model = scene.CreateObject("Model", g->transform());
        auto* anim = model->AddComponent<eng::Animator>();
        eng::GameObject* back = scene.CreateObject("ScoreBack", g->transform());
        back->transform()->SetLocalPosition({0, 3, 0});
        back->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        auto* text = scene.CreateObject("Score", back->transform())->AddComponent<eng::Text>();
        cellParent = scene.CreateObject("Cells")->transform();
        auto* cc = g->AddComponent<game::CharacterControl>();
        cc->_characterController = controller;
        cc->_animator = anim;
        cc->_scoreBack = back->transform();
        cc->_scoreText = text;
        cc->_joystick = stick;
        cc->_camera = camera;
        cc->_cellParent = cellParent;
        cc->_speed = 20;
        cc->_rotationSpeed = 10;
        camera->follow = g->transform();
        return cc;
    }

    /// A cell template: tag "CharacterCell", capsule controller, walking body with an animator, label,
    /// CellMovement facing +z (look angle 0) and PlayerParts, at scale 1.2.
    eng::GameObject* MakeCellTemplate() {
        eng::GameObject* cell = scene.CreateTemplate("Cell");
        cell->tag = "CharacterCell";
        cell->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
        auto* controller = cell->AddComponent<eng::CharacterController>();
        controller->SetRadius(0.4f);
        controller->SetHeight(1.4f);
        controller->SetCenter({0, 0.7f, 0});
        eng::GameObject* action = scene.CreateObject("Action", cell->transform());
        action->AddComponent<eng::Animator>()->controller = "walk";
        eng::GameObject* label = scene.CreateObject("Label", cell->transform());
        game::AddCellMovement(cell, {action, label->transform(), controller})->_lookAngle = 0;
        return cell;
    }

    /// An inhabitant walking the given route (world points), with a trigger sphere of radius 1.
    game::AICharacterControl* MakeInhabitant(const std::vector<eng::Vec3>& route, float legTime = 3) {
        const std::string name = "Inhabitant " + std::to_string(inhabitants.size());
        eng::GameObject* holder = scene.CreateObject(name + " route");
        std::vector<eng::Ref<eng::Transform>> points;
        for (eng::Vec3 p : route) {
            eng::Transform* t = scene.CreateObject("Point", holder->transform())->transform();
            t->SetPosition(p);
            points.emplace_back(t);
        }
        // Made inactive so that every field is set before its first enabling draws its score.
        eng::GameObject* o = scene.CreateObject(name);
        o->SetActive(false);
        auto* trigger = o->AddComponent<eng::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(1);
        auto* anim = o->AddComponent<eng::Animator>();
        auto* body = o->AddComponent<eng::MeshRenderer>();
        body->material.name = "authored";
        eng::GameObject* back = scene.CreateObject("ScoreBack", o->transform());
        auto* text = scene.CreateObject("Score", back->transform())->AddComponent<eng::Text>();
        auto* ai = o->AddComponent<game::AICharacterControl>();
        ai->_points = points;
        ai->_animator = anim;
        ai->_renderer = body;
        ai->_scoreBack = back->transform();
        ai->_scoreText = text;
        ai->_pointDestinationTime = legTime;
        inhabitants.push_back(ai);
        return ai;
    }

    /// The inhabitants' CityAIControl for every inhabitant made so far, then they all come into play.
    game::CityAIControl* MakeCityAI(game::CharacterControl* giant,
                                    std::vector<eng::Material> materials = {}) {
        eng::GameObject* o = scene.CreateObject("CityAI");
        o->SetActive(false);
        auto* city = o->AddComponent<game::CityAIControl>();
        city->_allSkins = std::move(materials);
        for (game::AICharacterControl* ai : inhabitants) city->_allUnits.emplace_back(ai);
        city->_mainCharacter = giant ? giant->gameObject() : nullptr;
        o->SetActive(true);
        for (game::AICharacterControl* ai : inhabitants) ai->gameObject()->SetActive(true);
        return city;
    }

    struct Plot {
        eng::GameObject* parent = nullptr;
        game::BuildingControl* zone = nullptr;
        eng::GameObject* building = nullptr;
        eng::Text* received = nullptr;
        eng::Text* percent = nullptr;
        eng::Image* fill = nullptr;
    };
    /// A plot named key (its store key) with a 10 x 10 zone at `at` and its building (scale 2) beside it.
    /// It comes into play at once unless asleep is set.
    Plot MakePlot(const std::string& key, int price, eng::Vec3 at, bool asleep = false) {
        Plot p;
        p.parent = scene.CreateObject(key);
        p.parent->SetActive(false);
        p.parent->transform()->SetPosition(at);
        eng::GameObject* zone = scene.CreateObject("Zone", p.parent->transform());
        auto* box = zone->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({10, 6, 10});
        box->SetCenter({0, 3, 0});
        p.received = scene.CreateObject("Received", p.parent->transform())->AddComponent<eng::Text>();
        p.percent = scene.CreateObject("Percent", p.parent->transform())->AddComponent<eng::Text>();
        p.fill = scene.CreateObject("Fill", p.parent->transform())->AddComponent<eng::Image>();
        p.building = scene.CreateObject(key + " building");
        p.building->transform()->SetPosition(at + eng::Vec3{20, 0, 0});
        p.building->transform()->SetLocalScale({2, 2, 2});
        p.building->SetActive(false);
        p.zone = zone->AddComponent<game::BuildingControl>();
        p.zone->_buildingCost = price;
        p.zone->_building = p.building;
        p.zone->_buyPlaceText = p.received;
        p.zone->_buildinProcentText = p.percent;
        p.zone->_buildinProgressImage = p.fill;
        if (!asleep) p.parent->SetActive(true);
        return p;
    }

    /// A burst template: a particle system that plays when asked.
    eng::ParticleSystem* MakeParticleTemplate(const std::string& name = "Burst") {
        eng::GameObject* o = scene.CreateTemplate(name);
        auto* ps = o->AddComponent<eng::ParticleSystem>();
        ps->playOnAwake = false;
        ps->looping = false;
        ps->duration = 0.1f;
        ps->burstCount = 5;
        ps->emissionRate = 0;
        ps->startLifetime = 0.2f;
        return ps;
    }

    // ---- running ----

    void Frame(bool held, eng::Vec2 at) {
        eng::Input::BeginFrame(held, at);
        scene.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(eng::Input::pointerHeld(), eng::Input::pointerPosition());
    }
    /// Frames covering at least seconds of game time, with the pointer as it is.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    /// A frame with the finger pushed by (h, v) of the stick's radius (landing first when released).
    void Push(float h, float v) {
        if (!eng::Input::pointerHeld()) Frame(true, kTouch);
        Frame(true, kTouch + eng::Vec2{h, v} * 100);
    }
    /// Keeps the finger where it is for n frames.
    void Hold(int n) { Frames(n); }
    void Release() { Frame(false, kTouch); }

    int LightPulses() const {
        int n = 0;
        for (eng::HapticPulse p : haptics.pulses()) n += p == eng::HapticPulse::Light;
        return n;
    }
    /// How many times the effect was asked for on the Silent channel.
    int Played(game::SoundTypes type) const {
        int n = 0;
        for (const eng::AudioRequest& r : audio.requests())
            n += r.clip == game::SoundTypesName(type) && r.source == "Silent";
        return n;
    }
    /// Moves an object with a controller to p at once (its contacts change at the next step).
    static void Teleport(eng::Component* c, eng::Vec3 p) { c->transform()->SetPosition(p); }

    eng::Log::Silence quiet;
    game::test::RecordingStore store;
    eng::RecordingHaptics haptics;
    eng::RecordingAudio audio;
    EventLog events;
    eng::ServicesScope services{
        {.store = &store, .audio = &audio, .haptics = &haptics, .telemetry = events.Recorder()}};
    eng::AudioSourceId medium, silent;
    eng::Scene scene;
    eng::PhysicsWorld physics{scene};
    eng::Joystick* stick = nullptr;
    eng::GameObject* cameraObject = nullptr;
    eng::VirtualCamera* camera = nullptr;
    eng::Transform* cellParent = nullptr;
    std::vector<game::AICharacterControl*> inhabitants;
};

}  // namespace city_test
