// Walks a unit towards the formation point its crowd hands it each frame: picks the speed, turns the
// unit towards its way, moves it, pins its height and keeps it inside the arena.
#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/component.hpp"
#include "game/crowd/player_parts.hpp"

namespace game {

class PlayerParent;

class PLayerMovement final : public eng::Component {
public:
    /// Units never leave the square -kArenaLimit .. kArenaLimit in world x and z.
    static constexpr float kArenaLimit = 93.5f;

    static constexpr int kUpdateGroup = 1;
    void OnEnable() override;
    void Start() override;

    /// One frame of walking towards destination. speed is the crowd's measured speed, used near the
    /// point; isMove tells whether the crowd node moves (the unit turns only then); isAnimate is false
    /// while the crowd is large enough to freeze the walk animation.
    void MoveTo(eng::Vec3 destination, float speed, bool isMove, bool isAnimate);
    /// The unit's own speed, used while it lags 0.4 or more behind its point.
    float GetSpeed() const { return _oldSpeed; }
    void SetSpeed(float value) { _oldSpeed = value; }
    float GetLookAngle() const { return _lookAngle; }

    // Set in the scene (unit template).
    /// The speed of the current move; rewritten by every MoveTo.
    float _speed = 15;
    /// Each frame the unit turns by this times the frame time (at most all) of the remaining turn.
    float _rotationSpeed = 20;
    eng::Ref<eng::Rigidbody> _rigidbody;
    eng::Ref<eng::SphereCollider> _collider;
    eng::Ref<PlayerParts> _playerParts;
    /// Degrees added to the heading of the way.
    float _lookAngle = 180;

    THRONG_FIELDS(_speed, _rotationSpeed, _rigidbody, _collider, _playerParts, _lookAngle)

private:
    PlayerParent* Roster() const;
    /// The rotation that faces the unit's look angle away from the horizontal heading of way.
    eng::Quat HeadingOf(eng::Vec3 way);
    /// Moves the unit from its world position `from` along direction at _speed for one frame.
    void MoveCharacter(eng::Vec3 direction, eng::Vec3 from);

    eng::Vec3 _oldDir{};
    float _oldSpeed = 0;
    float _startYPos = 0;
    // The look angle's turn, kept for the value it was made from.
    float _lookTurnAngle = 0;
    eng::Quat _lookTurn{};
    // This unit switched its looks' animator off while awake; only its own EnableAnim switches it
    // back on, so until then every walking state is a no-op.
    bool _partsFrozen = false;
};

}  // namespace game
