/*
 * Walks the cell by joystick: while the pointer is held, Update reads the stick and hands it to
 * MoveTo, which turns the cell, moves it through the character controller and puts it back at its
 * kept height. The first enabling supplies that height and the first facing, so it has to come
 * before any MoveTo.
 */
#include "game/city/cell_movement.hpp"

#include <cmath>

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"

namespace game {

using eng::Transform;
using eng::Vec3;

namespace {
constexpr float kLabelPitch = 58;
}  // namespace

void CellMovement::OnEnable() {
    // A reused cell keeps the height it had the first time.
    if (_wasEnabled) return;
    _wasEnabled = true;
    _startYPos = transform()->position().y;
    _oldDir = transform()->forward();
}

void CellMovement::Update() {
    eng::Joystick* stick = _joystick.get();
    if (eng::Input::pointerHeld() && stick) {
        const Vec3 d{stick->Horizontal(), 0, stick->Vertical()};
        PlayerParts* parts = _playerParts.get();
        if (d.sqrMagnitude() < 1e-10f) {
            if (parts) parts->SetIdle();
        } else {
            MoveTo(d);
            if (parts) parts->SetWalk();
        }
    }
    if (eng::Input::pointerReleased())
        if (PlayerParts* parts = _playerParts.get()) parts->SetIdle();
    // The label's yaw cancels the cell's own: at a look angle of 180, a cell yaw of 270 gives the
    // label -90, and the sum stays 180 whichever way the cell walks.
    if (Transform* label = _score.get())
        label->SetLocalEulerAngles({kLabelPitch, -(transform()->localEulerAngles().y - _lookAngle), 0});
}

void CellMovement::MoveTo(Vec3 direction) {
    Transform* t = transform();
    const Vec3 facing = t->forward();
    // PlayTurn gets the facing of the previous call and the present one, which is the turn made by
    // the last step, not the one about to be made.
    if (PlayerParts* parts = _playerParts.get()) parts->PlayTurn(_oldDir, facing);
    _oldDir = facing;

    float heading = std::atan2(direction.x, direction.z) * eng::Mathf::Rad2Deg;
    // A stick pushed left, (-1, 0, 0), gives -90, which becomes 270 before the look angle is
    // added.
    if (heading < 0) heading += 360.0f;
    const eng::Quat target = eng::Quat::Euler(0, heading + _lookAngle, 0);
    t->SetRotation(eng::Quat::Slerp(t->rotation(), target, _rotationSpeed * eng::Time::deltaTime));

    MoveCharacter(direction);
    // The controller may have changed the height during the move, so only x and z are taken from
    // it.
    const Vec3 p = t->position();
    t->SetPosition({p.x, _startYPos, p.z});
}

void CellMovement::MoveCharacter(Vec3 direction) {
    if (!gameObject()->activeInHierarchy()) return;
    // Normalizing makes the step independent of how far the stick is tilted: at speed 15 a frame
    // of 0.02 s gives 0.3 units.
    if (eng::CharacterController* controller = _characterController.get())
        controller->Move(direction.normalized() * (_speed * eng::Time::deltaTime));
}

}  // namespace game
