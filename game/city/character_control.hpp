// The giant of the city: walks where the joystick points, shows its score on a label that keeps facing
// the view, shrinks as it pays score into plots, grows its score by eating inhabitants and ends the city
// phase with a jump from the ramp to the finish point, after which the next-scene object shows.
//
// When a plot has taken its score down to 1 it turns into its cell (a single small unit in the player's
// skin) and re-forms where the cell eats an inhabitant; both directions are in character_cell.cpp.
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/services/sound_manager.hpp"

namespace game {

class CharacterControl : public eng::Component {
public:
    /// The giant's tag; inhabitants, plots and the ramp react to it.
    static constexpr const char* kTag = "Character";
    /// UpdateScale keeps the giant and its label backing within these uniform scales.
    static constexpr float kMinScale = 3, kMaxScale = 5;
    static constexpr float kMinLabelScale = 1.3f, kMaxLabelScale = 2;
    /// The hop from the ramp: height above the straight line, its length, the turn to face ahead, the
    /// landing effects before the hop ends, and the wait until control returns.
    static constexpr float kJumpHeight = 30, kJumpTime = 1.6f, kJumpTurnTime = 0.8f;
    static constexpr float kLandingAt = 1.3f, kLandingSettle = 0.5f;
    /// Telemetry events.
    static constexpr const char* kJumpEvent = "jump";
    static constexpr const char* kCellEvent = "cell";

    void OnEnable() override;
    void Update() override;

    int GetScore() const { return _score; }
    /// Adds value (negative allowed, no bound) and shows the new score.
    void AddScore(int value);
    void SetScore(int value);
    /// Grows (or with a negative value shrinks) the giant within [3, 5] and changes its label backing the
    /// other way, by value / 1.2, within [1.3, 2].
    void UpdateScale(float value);
    /// Plays the pay-in burst, made from the particle template on first use.
    void PlayParticle();
    void SetParticle(eng::ParticleSystem* p) { _particleSystem = p; }
    void SetCellUnit(eng::GameObject* g) { _cellUnit = g; }
    /// Starts the jump to the finish point unless a jump is under way.
    void Jump();
    /// Turns the giant into its cell unless it is one already (or re-forming). The giant stays whole
    /// when it has no cell to turn into or no inhabitant is left to bring it back: the ramp, which
    /// reacts to the giant alone, must stay within reach.
    void CreateCell();
    /// Re-forms the giant at pos and adds score; the caller has activated the giant's object.
    void SetCharacter(eng::Vec3 pos, int score);

    // ---- state, read-only (tests, the headless bot) ----
    bool isJump() const { return _isJump; }
    bool isCellCreated() const { return _isCellCreated; }
    /// The cell object once made (active while the cell walks), or null.
    eng::GameObject* oldCell() const { return _oldCell.get(); }
    eng::ParticleSystem* installedParticle() const { return _installedParticle.get(); }
    eng::GameObject* cellUnit() const { return _cellUnit.get(); }
    eng::ParticleSystem* particleTemplate() const { return _particleSystem.get(); }
    /// This frame's move (the step actually asked of the controller while walking).
    eng::Vec3 direction() const { return _direction; }

    // ---- authored ----
    eng::Ref<eng::GameObject> _cellUnit;
    eng::Ref<eng::Transform> _cellParent;
    eng::Ref<eng::VirtualCamera> _camera;
    eng::Ref<eng::Text> _scoreText;
    eng::Ref<eng::Transform> _scoreBack;
    int _score = 0;
    eng::Ref<eng::GameObject> _nextScene;
    /// Boolean parameters "Run" and "Jump".
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::CharacterController> _characterController;
    eng::Ref<eng::Joystick> _joystick;
    /// Turning rate factor per second.
    float _rotationSpeed = 10;
    /// Walking speed in world units per second.
    float _speed = 30;
    eng::Ref<eng::ParticleSystem> _jumpParticle;
    eng::Ref<eng::Transform> _finishPoint;
    eng::Ref<eng::ParticleSystem> _particleSystem;

    THRONG_FIELDS(_cellUnit, _cellParent, _camera, _scoreText, _scoreBack, _score, _nextScene, _animator,
                  _characterController, _joystick, _rotationSpeed, _speed, _jumpParticle, _finishPoint,
                  _particleSystem)

private:
    void ShowScore();
    void SetAnimatorBool(const std::string& name, bool value);
    void PlaySound(SoundTypes type);
    void SetControllerEnabled(bool on);
    eng::Task JumpSequence();
    // character_cell.cpp
    bool CanBecomeCell() const;
    // Some inhabitant is left to turn a cell back into the giant, and the giant is not leaving by the ramp.
    bool CellCouldReturn() const;
    // Ends a change to the cell before the cell takes over: the cell, if shown, goes again.
    void StayWhole(eng::GameObject* cell);
    eng::Task ChangeToCell();
    eng::Task SetPosCor(eng::Vec3 pos);

    eng::Ref<eng::ParticleSystem> _installedParticle;
    eng::Vec3 _direction{};
    bool _isJump = false;
    bool _isCellCreated = false;
    eng::Ref<eng::GameObject> _oldCell;
    eng::Ref<SoundManager> _soundManager;
    bool _wasEnabled = false;  // the first enabling has taken the sound service
};

}  // namespace game
