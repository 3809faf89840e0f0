/*
 * Reacts only to a collider with the giant's tag: it calls Jump on that object's CharacterControl,
 * then disables the pointer beside this component, even when the tagged object has no such
 * control.
 */
#include "game/city/jump_trigger.hpp"

#include "engine/io/haptics.hpp"
#include "engine/scene/game_object.hpp"
#include "game/city/character_control.hpp"
#include "game/opponents/target_pointer.hpp"

namespace game {

void JumpTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(CharacterControl::kTag)) return;
    if (CharacterControl* giant = other->GetComponent<CharacterControl>()) giant->Jump();
    if (TargetPointer* pointer = GetComponent<TargetPointer>()) pointer->SetEnabled(false);
}

void JumpTrigger::Vibrate() { eng::Haptics::Current().LightImpact(); }

}  // namespace game
