#include "game/crowd/player_movement.hpp"

#include <cmath>

#include "engine/flow/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "game/crowd/player_parent.hpp"

namespace game {

using eng::Transform;
using eng::Vec3;

namespace {
// Turns smaller than this (vertical part of the cross product of two headings) play "straight".
constexpr float kTurnThreshold = 0.04f;
// Within this distance of its point the unit keeps pace with its crowd; further out it runs.
constexpr float kKeepPaceDistance = 0.4f;
// Within this distance the unit stands.
constexpr float kIdleDistance = 0.35f;
}  // namespace

PlayerParent* PLayerMovement::Roster() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<PlayerParent>() : nullptr;
}

void PLayerMovement::OnEnable() {
    // Units of one roster overlap each other all the time; sharing a filter group keeps those pairs
    // out of the contact pass. A unit only comes into play under its roster's node.
    if (PlayerParent* roster = Roster())
        if (eng::SphereCollider* trigger = _collider.get()) trigger->SetFilterGroup(roster->unitFilterGroup());
}

void PLayerMovement::Start() {
    if (PlayerParent* roster = Roster()) {
        _oldSpeed = roster->_baseSpeed;
        _startYPos = roster->_startYPos;
    }
    _oldDir = transform()->forward();
}

void PLayerMovement::MoveTo(Vec3 destination, float speed, bool isMove, bool isAnimate) {
    Transform* t = transform();
    const Vec3 facing = t->forward();
    PlayerParts* parts = _playerParts.get();
    if (parts) {
        const float c = _oldDir.z * facing.x - _oldDir.x * facing.z;
        parts->EnableAnim(isAnimate);
        if (c > kTurnThreshold) parts->TurnRight();
        else if (c < -kTurnThreshold) parts->TurnLeft();
        else parts->StopTurning();
    }
    _oldDir = facing;

    const Vec3 position = t->position();
    const float d = Vec3::Distance(position, destination);
    _speed = d < kKeepPaceDistance ? speed : _oldSpeed;
    if (d < kIdleDistance) {
        if (parts) parts->SetIdle();
    } else {
        const Vec3 way = destination - position;
        if (isMove && way.sqrMagnitude() >= 1e-10f) {
            float heading = std::atan2(way.x, way.z) * eng::Mathf::Rad2Deg;
            if (heading < 0) heading += 360.0f;
            const eng::Quat target = eng::Quat::Euler(0, heading + _lookAngle, 0);
            t->SetRotation(eng::Quat::Slerp(t->rotation(), target, _rotationSpeed * eng::Time::deltaTime));
        }
        MoveCharacter(way);
        if (parts) parts->SetWalk();
    }
    if (eng::Rigidbody* body = _rigidbody.get()) {
        body->SetVelocity(Vec3{});
        body->SetAngularVelocity(Vec3{});
    }
}

void PLayerMovement::MoveCharacter(Vec3 direction) {
    if (!gameObject()->activeInHierarchy()) return;
    Transform* t = transform();
    const float length = direction.magnitude();
    const Vec3 u = length > 1e-5f ? direction / length : Vec3{};
    const Vec3 moved = t->position() + u * (_speed * eng::Time::deltaTime);
    // Height is pinned under the roster's node; x and z stay inside the arena.
    Transform* parent = t->parent();
    Vec3 local = parent ? parent->InverseTransformPoint(moved) : moved;
    local.y = _startYPos;
    Vec3 world = parent ? parent->TransformPoint(local) : local;
    const Vec3 clamped{eng::Mathf::Clamp(world.x, -kArenaLimit, kArenaLimit), world.y,
                       eng::Mathf::Clamp(world.z, -kArenaLimit, kArenaLimit)};
    if (clamped == world) t->SetLocalPosition(local);
    else t->SetPosition(clamped);
}

}  // namespace game
