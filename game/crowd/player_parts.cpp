#include "game/crowd/player_parts.hpp"

#include <string>

#include "engine/core/random.hpp"
#include "game/crowd/player_movement.hpp"

namespace game {

namespace {
// Animator parameters of the unit bodies; kept as strings so setting them never builds one.
const std::string kTurnRight = "Sag";
const std::string kTurnLeft = "Cep";
const std::string kMultiply = "Multiply";
// Playback speed added while walking.
constexpr float kWalkTempo = 0.5f;
}  // namespace

void PlayerParts::Awake() {
    // Looked up on waking rather than at start: a unit back from the pool can be asked to multiply
    // by a contact before its first start pass.
    _movement = GetComponent<PLayerMovement>();
    if (eng::GameObject* part = _multiplyPart.get()) _multiplyAnim = part->GetComponent<eng::Animator>();
    if (_isNotActionPart) return;
    if (eng::GameObject* part = _actionPart.get()) _actionAnim = part->GetComponent<eng::Animator>();
    if (eng::Animator* anim = _actionAnim.get()) _animOn = anim->enabled();
}

void PlayerParts::Start() {
    if (_isNotActionPart) return;
    // Every unit walks at its own tempo, between 0.5 and 1.5.
    _startSpeed += eng::Random::Global().Range(-0.5f, 0.5f);
    if (eng::Animator* anim = _actionAnim.get()) anim->speed = _startSpeed;
}

eng::Animator* PlayerParts::ActionAnimatorToDrive() {
    // _animOn mirrors the animator's flag, so a frozen crowd's units never touch their animators.
    if (_isMultiply || _isNotActionPart || !_animOn) return nullptr;
    eng::Animator* anim = _actionAnim.get();
    return anim && anim->enabled() ? anim : nullptr;
}

void PlayerParts::ShowActionBody(float animSpeed) {
    if (eng::GameObject* part = _actionPart.get()) part->SetActive(true);
    if (eng::GameObject* part = _multiplyPart.get()) part->SetActive(false);
    _actionAnim->speed = animSpeed;
}

void PlayerParts::SetIdle() {
    if (!ActionAnimatorToDrive()) return;
    ShowActionBody(_startSpeed);
}

void PlayerParts::SetWalk() {
    if (!ActionAnimatorToDrive()) return;
    ShowActionBody(_startSpeed + kWalkTempo);
}

void PlayerParts::TurnRight() {
    eng::Animator* anim = ActionAnimatorToDrive();
    if (!anim) return;
    ShowActionBody(_startSpeed);
    anim->SetBool(kTurnRight, true);
    anim->SetBool(kTurnLeft, false);
}

void PlayerParts::TurnLeft() {
    eng::Animator* anim = ActionAnimatorToDrive();
    if (!anim) return;
    ShowActionBody(_startSpeed);
    anim->SetBool(kTurnRight, false);
    anim->SetBool(kTurnLeft, true);
}

void PlayerParts::StopTurning() {
    eng::Animator* anim = ActionAnimatorToDrive();
    if (!anim) return;
    ShowActionBody(_startSpeed);
    anim->SetBool(kTurnRight, false);
    anim->SetBool(kTurnLeft, false);
}

void PlayerParts::PlayTurn(eng::Vec3 from, eng::Vec3 to) {
    const float c = from.z * to.x - from.x * to.z;
    if (c > kTurnThreshold)
        TurnRight();
    else if (c < -kTurnThreshold)
        TurnLeft();
    else
        StopTurning();
}

void PlayerParts::MultiplyBegin() {
    if (!_isNotActionPart)
        if (eng::GameObject* part = _actionPart.get()) part->SetActive(false);
    if (eng::GameObject* part = _multiplyPart.get()) part->SetActive(true);
    if (eng::Animator* anim = _multiplyAnim.get()) anim->SetBool(kMultiply, true);
    if (PLayerMovement* mover = _movement.get()) mover->SetEnabled(false);
    _isMultiply = true;
}

void PlayerParts::MultiplyEnd() {
    if (eng::Animator* anim = _multiplyAnim.get()) anim->SetBool(kMultiply, false);
    if (!_isNotActionPart)
        if (eng::GameObject* part = _actionPart.get()) part->SetActive(true);
    if (eng::GameObject* part = _multiplyPart.get()) part->SetActive(false);
    if (PLayerMovement* mover = _movement.get()) mover->SetEnabled(true);
    _isMultiply = false;
}

void PlayerParts::EnableAnim(bool e) {
    if (e == _animOn) return;
    _animOn = e;
    if (eng::Animator* anim = _actionAnim.get()) anim->SetEnabled(e);
}

void PlayerParts::ShowMultiplyPart() {
    if (!_isNotActionPart) return;
    if (eng::GameObject* part = _multiplyPart.get()) part->SetActive(true);
}

}  // namespace game
