/*
 * Runs the giant on foot and through its jump. Update turns the stick into a rotation, a
 * controller step and the run animation, while the score and scale methods keep the label in step
 * with the values that plots and inhabitants change. Jump starts a coroutine that takes the giant
 * over with tweens; _isJump marks that time, shutting out both walking and a second jump.
 */
#include "game/city/character_control.hpp"

#include "engine/core/telemetry.hpp"
#include "engine/flow/time.hpp"
#include "engine/io/haptics.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"
#include "game/feel/feel_events.hpp"

namespace game {

using eng::Transform;
using eng::Vec3;

namespace {
const std::string kRun = "Run";
const std::string kJump = "Jump";
// The label leans back towards the view, which looks down on the city from behind.
constexpr float kLabelPitch = 58;
// The pay-in burst as it plays around the giant.
constexpr float kBurstScale = 0.5f, kBurstSize = 0.8f, kBurstSpeed = 10, kBurstGravity = 1.8f;
}  // namespace

// The giant's object is switched off while its cell walks, so this can run again on its return;
// the guard keeps the setup to the first time.
void CharacterControl::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    _soundManager = SoundManager::Instance;
    ShowScore();
}

void CharacterControl::Update() {
    Transform* t = transform();
    if (eng::Input::pointerHeld() && !_isJump) {
        eng::Joystick* stick = _joystick.get();
        const Vec3 d{stick ? stick->Horizontal() : 0.0f, 0, stick ? stick->Vertical() : 0.0f};
        _direction = d;
        // Below this length (1e-5) the stick gives no usable heading for LookRotation, and
        // _direction keeps the raw stick value instead of a step.
        if (d.sqrMagnitude() >= 1e-10f) {
            const float turn = _rotationSpeed * eng::Time::deltaTime;
            t->SetRotation(eng::Quat::Nlerp(t->rotation(), eng::Quat::LookRotation(d), turn));
            // The step has the same length at any tilt: speed 30 over a frame of 0.02 s gives 0.6
            // units.
            _direction = d.normalized() * (_speed * eng::Time::deltaTime);
            if (eng::CharacterController* controller = _characterController.get())
                controller->Move(_direction);
            SetAnimatorBool(kRun, true);
        } else {
            SetAnimatorBool(kRun, false);
        }
    }
    // Stands outside the jump check, so a release in mid-air also ends the run animation.
    if (eng::Input::pointerReleased()) SetAnimatorBool(kRun, false);
    if (Transform* back = _scoreBack.get())
        back->SetLocalEulerAngles({kLabelPitch, -t->localEulerAngles().y, 0});
}

void CharacterControl::AddScore(int value) {
    _score += value;
    ShowScore();
}

void CharacterControl::SetScore(int value) {
    _score = value;
    ShowScore();
}

void CharacterControl::ShowScore() {
    if (eng::Text* text = _scoreText.get()) text->text = std::to_string(_score);
}

// The sum is clamped, not the change, so a scale outside the range is pulled in by any call. With
// value -0.12 a giant at 4 goes to 3.88 and a label backing at 1.5 grows by 0.1 to 1.6.
void CharacterControl::UpdateScale(float value) {
    Transform* t = transform();
    const float s = eng::Mathf::Clamp(t->localScale().x + value, kMinScale, kMaxScale);
    t->SetLocalScale({s, s, s});
    if (Transform* back = _scoreBack.get()) {
        const float b =
            eng::Mathf::Clamp(back->localScale().x + value / -1.2f, kMinLabelScale, kMaxLabelScale);
        back->SetLocalScale({b, b, b});
    }
}

void CharacterControl::PlayParticle() {
    if (!_installedParticle)
        if (eng::ParticleSystem* tmpl = _particleSystem.get()) {
            // The copy is a child of the giant and travels with it. It is kept for later bursts,
            // so a template set after it was made does not change it.
            eng::GameObject* copy = scene().Instantiate(tmpl->gameObject(), transform()->position(),
                                                        tmpl->transform()->rotation(), transform());
            eng::ParticleSystem* burst = copy->GetComponent<eng::ParticleSystem>();
            copy->transform()->SetLocalScale({kBurstScale, kBurstScale, kBurstScale});
            if (burst) {
                burst->startSize = kBurstSize;
                burst->startSpeed = kBurstSpeed;
                burst->gravityModifier = kBurstGravity;
            }
            _installedParticle = burst;
        }
    if (eng::ParticleSystem* burst = _installedParticle.get()) burst->Play();
}

void CharacterControl::Jump() {
    if (_isJump) return;
    StartCoroutine(JumpSequence());
}

eng::Task CharacterControl::JumpSequence() {
    eng::Haptics::Current().LightImpact();
    SetAnimatorBool(kJump, true);
    // The controller stays off until the hop is over, leaving the position to the jump tween.
    SetControllerEnabled(false);
    _isJump = true;
    PlaySound(SoundTypes::Jump);
    Transform* t = transform();
    eng::Tweens& tweens = scene().tweens();
    // Without a finish point the giant hops nowhere, but the effects, the waits and the next scene
    // still follow.
    if (Transform* finish = _finishPoint.get()) tweens.Jump(t, finish->position(), kJumpHeight, kJumpTime);
    tweens.Rotate(t, Vec3{}, kJumpTurnTime);
    eng::Telemetry::Emit(kJumpEvent, {{"score", _score}});
    // The landing effects come at 1.3 s, 0.3 s before the jump tween ends at 1.6 s; control
    // returns at 1.3 + 0.5 = 1.8 s, when the tween has finished.
    co_await eng::Seconds(kLandingAt);

    if (eng::ParticleSystem* landing = _jumpParticle.get()) landing->Play();
    SetAnimatorBool(kJump, false);
    SetAnimatorBool(kRun, false);
    PlaySound(SoundTypes::Ground);
    FeelEvents::Post({.kind = FeelKind::Landing, .at = t->position(), .player = true});
    co_await eng::Seconds(kLandingSettle);

    _isJump = false;
    SetControllerEnabled(true);
    if (eng::GameObject* next = _nextScene.get()) next->SetActive(true);
}

void CharacterControl::SetAnimatorBool(const std::string& name, bool value) {
    if (eng::Animator* anim = _animator.get()) anim->SetBool(name, value);
}

void CharacterControl::PlaySound(SoundTypes type) {
    // A service registered after this giant woke is taken at its first use.
    if (!_soundManager) _soundManager = SoundManager::Instance;
    if (SoundManager* sounds = _soundManager.get()) sounds->Play(type, VolumeLevels::Silent);
}

void CharacterControl::SetControllerEnabled(bool on) {
    if (eng::CharacterController* controller = _characterController.get()) controller->SetEnabled(on);
}

}  // namespace game
