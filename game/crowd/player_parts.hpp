// A unit's looks: the "action" body with its walk and turn animation and the "multiply" body with the
// splitting animation. The giant's cell reuses it for its own walk, idle and turn.
#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/view/animator.hpp"

namespace game {

class PLayerMovement;

class PlayerParts final : public eng::Component {
public:
    static constexpr int kUpdateGroup = 1;
    void Awake() override;
    void Start() override;

    // Walking states; each does nothing while multiplying, without an action body, or while the action
    // animator is disabled (a crowd of 60 units or more).
    void SetIdle();
    void SetWalk();
    void TurnLeft();
    void TurnRight();
    void StopTurning();
    /// One of the three turn states for the turn from the facing `from` to `to` (horizontal unit
    /// headings): straight while the turn is within kTurnThreshold.
    void PlayTurn(eng::Vec3 from, eng::Vec3 to);

    /// The smallest turn that plays turning, as the vertical part of the cross product of the headings.
    static constexpr float kTurnThreshold = 0.04f;

    /// Switches to the multiply body and its animation and holds back the mover's start-up.
    void MultiplyBegin();
    /// Switches back to the action body.
    void MultiplyEnd();
    /// Enables or disables the action animator, when there is one. Nothing else may switch it.
    void EnableAnim(bool e);
    /// Shows the multiply body of a unit that has no action body.
    void ShowMultiplyPart();

    bool isMultiply() const { return _isMultiply; }
    float startSpeed() const { return _startSpeed; }

    // Set in the scene (unit template).
    eng::Ref<eng::GameObject> _multiplyPart;
    eng::Ref<eng::GameObject> _actionPart;
    /// A unit that has only the multiply body.
    bool _isNotActionPart = false;

    THRONG_FIELDS(_multiplyPart, _actionPart, _isNotActionPart)

private:
    // Shared body of the five walking states; false when the state must leave the looks alone.
    eng::Animator* ActionAnimatorToDrive();
    void ShowActionBody(float animSpeed);

    eng::Ref<eng::Animator> _multiplyAnim;
    eng::Ref<eng::Animator> _actionAnim;
    eng::Ref<PLayerMovement> _movement;
    bool _isMultiply = false;
    float _startSpeed = 1;
    bool _animOn = true;  // the action animator's enabled flag, which only EnableAnim changes
};

}  // namespace game
