/*
 * Turns the first contact with a tagged unit into one pickup: the item is marked used, the unit is
 * asked to multiply, a sound plays and a coroutine shrinks and destroys the item. Start and the
 * contact both go through TakeServices, so either may come first. EatenNode settles at the end
 * whether the item goes alone or with its parent.
 */
#include "game/pickups/eat_trigger.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "game/crowd/crowd_markers.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/services/coin_manager.hpp"

namespace game {

namespace {
constexpr const char* kUnitTag = "Unit";
}  // namespace

PickupSound PickupSoundFor(EatName kind, bool carriesCrowdName) {
    if (kind == EatName::Pizza)
        return {SoundTypes::EatPizza, carriesCrowdName ? VolumeLevels::Silent : VolumeLevels::Medium};
    return carriesCrowdName ? PickupSound{SoundTypes::EatPart, VolumeLevels::Silent}
                            : PickupSound{SoundTypes::EatEnemy, VolumeLevels::Medium};
}

void EatTrigger::Start() { TakeServices(); }

void EatTrigger::TakeServices() {
    if (_servicesTaken) return;
    _servicesTaken = true;
    _soundManager = SoundManager::Instance;
    CoinManager* coins = CoinManager::instance.get();
    control = coins ? coins->GetEatControl() : eng::Ref<EatControl>();
    if (!control) eng::Log::Info("EAT NULL");
}

void EatTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(kUnitTag) || _isTarget) return;
    // Set before the effect starts, so another unit touching the item while it shrinks cannot be
    // counted again.
    _isTarget = true;
    // An item dropped onto a unit can be touched in the physics step before its first start.
    TakeServices();
    eng::GameObject* unit = other->gameObject();
    PlayerModifier* modifier = unit->GetComponent<PlayerModifier>();
    if (!modifier || !control) return;

    // A Multiply that returns false is kept as one point of score.
    if (!modifier->Multiply()) ++modifier->score;
    ++_eatenCount;
    if (SoundManager* sound = _soundManager.get()) {
        const PickupSound pickup = PickupSoundFor(eatName, unit->GetComponent<CrowdName>() != nullptr);
        sound->Play(pickup.type, pickup.volume);
    }
    StartCoroutine(EatEffect());
}

eng::GameObject* EatTrigger::EatenNode() const {
    eng::Transform* parent = transform()->parent();
    // The count includes this item: with 3 children it goes alone, and with 2 it takes the parent
    // and the other part along.
    return parent && parent->childCount() <= 2 ? parent->gameObject() : gameObject();
}

eng::Task EatTrigger::EatEffect() {
    eng::Transform* self = transform();
    if (self->childCount() >= 2) {
        for (eng::Transform* child : self->children()) {
            if (child->gameObject()->name.find(kIconName) != std::string::npos)
                child->gameObject()->SetActive(false);
            else
                scene().tweens().Scale(child, 0.0f, kPartsShrinkTime);
        }
        co_await eng::Seconds(kPartsShrinkTime);
        // Asked after the wait, because siblings removed meanwhile lower the parent's child count.
        eng::GameObject* gone = EatenNode();
        if (gone != gameObject())
            if (EatControl* spawner = control.get()) spawner->AddEat(-1);
        scene().Destroy(gone);
        co_return;
    }
    // The tween runs on after this call, and the item may be destroyed with its group first, so
    // the callback checks a Ref.
    eng::Ref<EatTrigger> me = this;
    scene().tweens().Scale(self, 0.0f, kShrinkTime).OnComplete([me] {
        if (EatTrigger* item = me.get()) item->scene().Destroy(item->EatenNode());
    });
}

}  // namespace game
