/*
 * Each frame the distance to the view's edge is compared with the distance to the target to show
 * or hide the arrow. The arrow is turned before that, so it already faces the target when it
 * appears.
 */
#include "game/opponents/target_pointer.hpp"

#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/scene/game_object.hpp"
#include "game/opponents/view_exit.hpp"

namespace game {

void TargetPointer::OnDisable() {
    if (eng::RectTransform* arrow = _target.get()) arrow->gameObject()->SetActive(false);
}

void TargetPointer::EnemyPointer() {
    eng::RectTransform* arrow = _target.get();
    eng::Transform* target = _lookTarget.get();
    eng::Transform* from = _mainCharacter.get();
    eng::Camera* camera = _camera.get();
    // With a reference missing, the arrow keeps its last state.
    if (!arrow || !target || !from || !camera) return;

    const eng::Vec3 dir = target->position() - from->position();
    // A zero dir gives a ray no plane counts for: the exit is infinite and the arrow hidden.
    const ViewExit exit = FindViewExit(*camera, eng::Ray(from->position(), dir));
    LookForPos(camera->WorldToScreenPoint(target->position()));
    arrow->gameObject()->SetActive(exit.distance < dir.magnitude());
}

void TargetPointer::LookForPos(eng::Vec3 pos) {
    eng::Transform* arrow = _target->transform();
    const eng::Vec3 at = arrow->position();
    const float angle = std::atan2(pos.y - at.y, pos.x - at.x);
    // The factor turns radians into degrees: a target straight above the arrow gives pi / 2, so
    // 90.
    arrow->SetRotation(eng::Quat::Euler(0, 0, angle * 57.29578f));
}

}  // namespace game
