// Small food scenes built in code: items (a trigger node with its children), groups of parts, units
// without a crowd, and the services a pickup reaches (the sound service on a recording device and the
// coin balance that hands out the spawner).
#pragma once

#include <string>
#include <vector>

#include "engine/io/recording_audio.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/scene.hpp"
#include "game/crowd/crowd_markers.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/pickups/eat_control.hpp"
#include "game/pickups/eat_trigger.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/sound_manager.hpp"

namespace food_test {

/// A food item: a node with a trigger sphere and an EatTrigger of kind, with one child per name.
inline eng::GameObject* MakeItem(eng::Scene& scene, eng::Transform* parent, game::EatName kind,
                                 const std::vector<std::string>& children = {}, float radius = 0.5f,
                                 const std::string& name = "Food") {
    eng::GameObject* item = scene.CreateObject(name, parent);
    auto* trigger = item->AddComponent<eng::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(radius);
    item->AddComponent<game::EatTrigger>()->eatName = kind;
    for (const std::string& child : children) scene.CreateObject(child, item->transform());
    return item;
}

/// A group root under parent holding `parts` items 3 apart along x, each with a "Mesh" and a
/// "MiniMapIcon" child.
inline eng::GameObject* MakeGroup(eng::Scene& scene, eng::Transform* parent, int parts) {
    eng::GameObject* group = scene.CreateObject("Cake", parent);
    for (int i = 0; i < parts; ++i) {
        eng::GameObject* part = MakeItem(scene, group->transform(), game::EatName::Other,
                                         {"Mesh", "MiniMapIcon"}, 0.5f, "Part" + std::to_string(i));
        part->transform()->SetLocalPosition({3.0f * static_cast<float>(i), 0, 0});
    }
    return group;
}

/// A unit on its own: tag "Unit", a trigger sphere, a kinematic body, a PlayerModifier and, when
/// marked, CrowdName. With no roster its multiplications end at once.
inline eng::GameObject* MakeLoneUnit(eng::Scene& scene, bool marked, eng::Vec3 at = {}) {
    eng::GameObject* unit = scene.CreateObject("Unit");
    unit->tag = "Unit";
    unit->transform()->SetPosition(at);
    auto* trigger = unit->AddComponent<eng::SphereCollider>();
    trigger->SetIsTrigger(true);
    unit->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    unit->AddComponent<game::PlayerModifier>();
    if (marked) unit->AddComponent<game::CrowdName>();
    return unit;
}

/// The sound service with a clip per effect (named as the effect) and the channels "Medium" and
/// "Silent" on audio. Its lists are set before it wakes, as a scene load does.
inline game::SoundManager* MakeSoundService(eng::Scene& scene, eng::RecordingAudio& audio) {
    eng::GameObject* holder = scene.CreateObject("SoundManager");
    holder->SetActive(false);
    auto* sound = holder->AddComponent<game::SoundManager>();
    for (game::SoundTypes type : game::kAllSoundTypes)
        sound->units.push_back({type, std::string(game::SoundTypesName(type))});
    sound->sources.push_back({game::VolumeLevels::Medium, audio.CreateSource("Medium", 1.0f)});
    sound->sources.push_back({game::VolumeLevels::Silent, audio.CreateSource("Silent", 0.4f)});
    holder->SetActive(true);
    return sound;
}

/// A spawner with `filler` plain children standing for the rest of the layout, and the coin balance
/// that hands it to the items (none when withSpawner is false).
inline game::EatControl* MakeSpawner(eng::Scene& scene, int filler, bool withSpawner = true) {
    auto* spawner = scene.CreateObject("Food")->AddComponent<game::EatControl>();
    for (int i = 0; i < filler; ++i) scene.CreateObject("Filler", spawner->transform());
    auto* coins = scene.CreateObject("CoinManager")->AddComponent<game::CoinManager>();
    if (withSpawner) coins->_eatControl = spawner;
    return spawner;
}

}  // namespace food_test
