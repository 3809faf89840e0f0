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
        if (eng::SphereCollider* trigger = _collider.get())
            trigger->SetFilterGroup(roster->unitFilterGroup());
}

void PLayerMovement::Start() {
    if (PlayerParent* roster = Roster()) {
        _oldSpeed = roster->_baseSpeed;
        _startYPos = roster->_startYPos;
    }
    _oldDir = transform()->forward();
}

inline eng::Quat PLayerMovement::HeadingOf(Vec3 way) {
    // The turn about the vertical axis to the way's compass heading (atan2(x, z)), then by the look
    // angle; from the half-angle identities, so the per-unit step needs no trigonometry.
    const float flat = std::sqrt(way.x * way.x + way.z * way.z);
    const float c = flat > 1e-20f ? way.z / flat : 1.0f;
    const float halfCos = std::sqrt(eng::Mathf::Clamp01((1 + c) * 0.5f));
    const float halfSin = std::copysign(std::sqrt(eng::Mathf::Clamp01((1 - c) * 0.5f)), way.x);
    if (_lookTurnAngle != _lookAngle) {
        const float half = _lookAngle * 0.5f * eng::Mathf::Deg2Rad;
        _lookTurn = {0, std::sin(half), 0, std::cos(half)};
        _lookTurnAngle = _lookAngle;
    }
    return {0, halfSin * _lookTurn.w + halfCos * _lookTurn.y, 0,
            halfCos * _lookTurn.w - halfSin * _lookTurn.y};
}

void PLayerMovement::MoveTo(Vec3 destination, float speed, bool isMove, bool isAnimate) {
    Transform* t = transform();
    const eng::Quat rotation = t->rotation();
    const Vec3 facing = rotation * Vec3::forward();
    // Frozen looks ignore every walking state, so the unit leaves them alone until the crowd shrinks.
    PlayerParts* parts = _partsFrozen && !isAnimate ? nullptr : _playerParts.get();
    if (parts) {
        parts->EnableAnim(isAnimate);
        parts->PlayTurn(_oldDir, facing);
        _partsFrozen = !isAnimate && gameObject()->activeInHierarchy();
    }
    _oldDir = facing;

    const Vec3 position = t->position();
    const float d = Vec3::Distance(position, destination);
    _speed = d < kKeepPaceDistance ? speed : _oldSpeed;
    if (d < kIdleDistance) {
        if (parts) parts->SetIdle();
    } else {
        const Vec3 way = destination - position;
        if (isMove && way.sqrMagnitude() >= 1e-10f)
            t->SetRotation(eng::Quat::Slerp(rotation, HeadingOf(way), _rotationSpeed * eng::Time::deltaTime));
        MoveCharacter(way, position);
        if (parts) parts->SetWalk();
    }
    if (eng::Rigidbody* body = _rigidbody.get()) {
        body->SetVelocity(Vec3{});
        body->SetAngularVelocity(Vec3{});
    }
}

void PLayerMovement::MoveCharacter(Vec3 direction, Vec3 from) {
    if (!gameObject()->activeInHierarchy()) return;
    Transform* t = transform();
    const float length = direction.magnitude();
    const Vec3 u = length > 1e-5f ? direction / length : Vec3{};
    const Vec3 moved = from + u * (_speed * eng::Time::deltaTime);
    // Height is pinned under the roster's node; x and z stay inside the arena.
    Transform* parent = t->parent();
    Vec3 local = parent ? parent->InverseTransformPoint(moved) : moved;
    local.y = _startYPos;
    const Vec3 world = parent ? parent->TransformPoint(local) : local;
    const Vec3 clamped{eng::Mathf::Clamp(world.x, -kArenaLimit, kArenaLimit), world.y,
                       eng::Mathf::Clamp(world.z, -kArenaLimit, kArenaLimit)};
    if (clamped == world)
        t->SetLocalPosition(local);
    else
        t->SetPosition(clamped);
}

}  // namespace game
