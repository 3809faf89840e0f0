// Small arenas built in code: unit templates shaped like the game's (two bodies with animators,
// split points, a trigger sphere, a rigid body, tag "Unit") and crowds with their rosters, in a
// scene with a physics world, a crowd registry and an in-memory store.
//
//   CrowdArena arena;
//   crowd_test::CrowdRig big, small;
//   arena.Load([&](eng::Scene& s) {
//       eng::GameObject* unit = crowd_test::MakeUnitTemplate(s);
//       big = crowd_test::MakeCrowd(s, unit, {0, 0, 0}, 11);
//       small = crowd_test::MakeCrowd(s, unit, {40, 0, 0}, 10);
//   });
//   arena.Frames(1);  // every crowd has started
#pragma once

#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"
#include "engine/view/animator.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/crowd_markers.hpp"
#include "game/crowd/crowd_movement_main.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/crowd/player_parts.hpp"
#include "game/crowd/rating_board.hpp"
#include "game/crowd/unit_parts.hpp"

namespace crowd_test {

/// Frame time of every fixture run: one physics step per frame.
inline constexpr float kFrame = 0.02f;

/// A unit template: "Action" body (animator, active), "Multiply" body (animator, inactive), split
/// points "First" and "Second" either side, a trigger sphere of radius 0.5, a rigid body, tag "Unit".
inline eng::GameObject* MakeUnitTemplate(eng::Scene& scene, eng::Color skin = eng::Color::red(),
                                         const std::string& name = "Unit") {
    eng::GameObject* unit = scene.CreateTemplate(name);
    unit->tag = "Unit";
    eng::GameObject* action = scene.CreateObject("Action", unit->transform());
    action->AddComponent<eng::Animator>()->controller = "unit";
    eng::GameObject* multiply = scene.CreateObject("Multiply", unit->transform());
    multiply->AddComponent<eng::Animator>()->controller = "unit-multiply";
    multiply->SetActive(false);
    eng::GameObject* first = scene.CreateObject("First", unit->transform());
    first->transform()->SetLocalPosition({-0.4f, 0, 0});
    eng::GameObject* second = scene.CreateObject("Second", unit->transform());
    second->transform()->SetLocalPosition({0.4f, 0, 0});

    auto* trigger = unit->AddComponent<eng::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.5f);
    auto* body = unit->AddComponent<eng::Rigidbody>();
    game::AddUnitComponents(unit,
                            {action, multiply, first->transform(), second->transform(), trigger, body, skin});
    return unit;
}

/// Counts the rating refreshes a roster asks for.
class RatingProbe : public game::RatingBoard {
public:
    void UpdateRating() override { ++refreshes; }
    int refreshes = 0;
    THRONG_FIELDS()
};

/// One crowd as built: the holder object, the crowd's node and its roster's node.
struct CrowdRig {
    eng::Ref<eng::GameObject> holder;
    eng::Ref<game::CrowdControl> crowd;
    eng::Ref<game::PlayerParent> roster;

    /// Unit i of the crowd's formation order (null past the end).
    game::PLayerMovement* unit(size_t i) const {
        return i < crowd->allUnits.size() ? crowd->allUnits[i].get() : nullptr;
    }
    int count() const { return crowd ? crowd->UnitCount() : 0; }
};

/// A crowd at `at` with `units` copies of unitTemplate under its roster. The player's crowd carries
/// the tags "MainCrowd" / "MainUnits" and the player steering. The roster's node sits the units'
/// height (2) below the crowd's node, so units stand level with their points. Call it inside a
/// scene builder.
inline CrowdRig MakeCrowd(eng::Scene& scene, eng::GameObject* unitTemplate, eng::Vec3 at, int units,
                          bool player = false, const std::string& name = "Crowd") {
    eng::GameObject* holder = scene.CreateObject(name);
    eng::GameObject* node = scene.CreateObject("Crowd", holder->transform());
    node->transform()->SetPosition(at);
    eng::GameObject* points = scene.CreateObject("Points", node->transform());
    eng::GameObject* rosterNode = scene.CreateObject("Units", holder->transform());
    rosterNode->transform()->SetPosition(at - eng::Vec3{0, 2, 0});
    auto* crowd = node->AddComponent<game::CrowdControl>();
    auto* roster = rosterNode->AddComponent<game::PlayerParent>();
    if (player) node->AddComponent<game::CrowdMovementMain>();
    game::WireCrowd(*crowd, *roster, points->transform(), unitTemplate, player);
    for (int i = 0; i < units; ++i) {
        eng::Vec3 spot =
            at + eng::Vec3{static_cast<float>(i % 10) * 0.3f, 0, static_cast<float>(i / 10) * 0.3f};
        scene.Instantiate(unitTemplate, spot, eng::Quat::identity(), rosterNode->transform());
    }
    return {holder, crowd, roster};
}

/// The scene, its physics world, a crowd registry and fresh services with an in-memory store.
class CrowdArena {
public:
    /// audio: where sound goes (null: a recording device of the arena's services).
    explicit CrowdArena(eng::AudioDevice* audio = nullptr) : services({.store = &store, .audio = audio}) {
        scene.SetPhysics(&physics);
    }
    CrowdArena(const CrowdArena&) = delete;
    CrowdArena& operator=(const CrowdArena&) = delete;

    /// Builds the arena as a scene load does: everything wakes together once build returns.
    void Load(std::function<void(eng::Scene&)> build) {
        scene.RegisterScene(1, [build](eng::Scene& s) {
            s.CreateObject("GameManager")->AddComponent<game::GameManager>();
            build(s);
        });
        scene.LoadSceneNow(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    /// Frames covering at least seconds of game time.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    eng::Log::Silence quiet;
    eng::MemoryStore store;
    eng::ServicesScope services;
    eng::Scene scene;
    eng::PhysicsWorld physics{scene};
};

}  // namespace crowd_test
