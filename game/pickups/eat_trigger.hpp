// A food item's trigger: the first unit that touches it is asked to multiply (or owes a
// multiplication while it is busy), the pickup sound plays, and the item shrinks away. A part of a
// group takes its whole group along once the group is nearly used up, and the spawner replaces it.
#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "game/pickups/eat_control.hpp"
#include "game/pickups/eat_name.hpp"
#include "game/services/sound_manager.hpp"

namespace game {

/// The effect and channel a pickup plays.
struct PickupSound {
    SoundTypes type;
    VolumeLevels volume;
    bool operator==(const PickupSound&) const = default;
};

/// The pickup sound of an item of kind taken by a unit that does (or does not) carry CrowdName.
PickupSound PickupSoundFor(EatName kind, bool carriesCrowdName);

class EatTrigger : public eng::Component {
public:
    /// A child of the trigger's node whose name contains this is the item's map icon.
    static constexpr const char* kIconName = "MiniMapIcon";
    /// Shrink time of the parts of an item with two or more children, and its wait before removal.
    static constexpr float kPartsShrinkTime = 0.2f;
    /// Shrink time of an item with at most one child.
    static constexpr float kShrinkTime = 0.1f;

    static constexpr int kUpdateGroup = 1;
    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;

    /// Items that have given a unit a multiplication (now or owed) since the program started; the
    /// runner samples it to report food eaten per second.
    static int64_t eatenCount() { return _eatenCount; }
    /// Used up by a unit: from then on the item ignores every contact.
    bool isTarget() const { return _isTarget; }

    // Set in the scene.
    EatName eatName = EatName::Other;

    /// The spawner, from the coin balance when the item starts.
    eng::Ref<EatControl> control;

    THRONG_FIELDS(eatName)

private:
    void TakeServices();
    /// Removes the eaten item (and its group when the group is used up).
    eng::Task EatEffect();
    /// What goes once the item is eaten: the parent node with everything under it when it holds two
    /// or fewer children (the group is used up), otherwise this node alone.
    eng::GameObject* EatenNode() const;

    static inline int64_t _eatenCount = 0;

    bool _isTarget = false;
    bool _servicesTaken = false;
    eng::Ref<SoundManager> _soundManager;
};

}  // namespace game
