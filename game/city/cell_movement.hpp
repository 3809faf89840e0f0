// The giant's cell: a single small unit in the player's skin that walks where the joystick points, with
// the unit's walk, idle and turn animations, at the height it had when it first came into play.
#pragma once

#include "engine/core/math.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/joystick.hpp"
#include "game/crowd/player_parts.hpp"

namespace game {

class CellMovement : public eng::Component {
public:
    /// The cell's tag; inhabitants recognise it, plots and the ramp do not.
    static constexpr const char* kTag = "CharacterCell";

    void OnEnable() override;
    void Update() override;

    void SetJoystick(eng::Joystick* j) { _joystick = j; }
    /// One frame's turn and move along direction (world axes), then back to the kept height.
    void MoveTo(eng::Vec3 direction);

    eng::Joystick* joystick() const { return _joystick.get(); }
    float startYPos() const { return _startYPos; }

    // ---- authored ----
    /// The cell's label, turned every frame to face the view.
    eng::Ref<eng::Transform> _score;
    /// Walking speed in world units per second.
    float _speed = 15;
    /// Turning rate factor per second.
    float _rotationSpeed = 20;
    eng::Ref<eng::CharacterController> _characterController;
    eng::Ref<PlayerParts> _playerParts;
    /// Degrees between the walking heading and the cell's rotation.
    float _lookAngle = 180;

    THRONG_FIELDS(_score, _speed, _rotationSpeed, _characterController, _playerParts, _lookAngle)

private:
    void MoveCharacter(eng::Vec3 direction);

    eng::Ref<eng::Joystick> _joystick;
    eng::Vec3 _oldDir{};
    float _startYPos = 0;
    bool _wasEnabled = false;
};

}  // namespace game
