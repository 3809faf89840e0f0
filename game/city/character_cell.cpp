// The giant's change into its cell and back. The cell is made once per game under _cellParent and
// reused for every later change; the view follows whichever of the two walks.
#include <string>

#include "engine/core/telemetry.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/cell_movement.hpp"
#include "game/city/character_control.hpp"
#include "game/city/city_ai_control.hpp"

namespace game {

using eng::Transform;
using eng::Vec3;

namespace {
// The giant shrinks to the cell's size, the cell pops up from it.
constexpr float kShrunkScale = 0.3f, kShrinkTime = 0.3f, kShrinkWait = 0.2f, kCellPopTime = 0.1f;
// Re-forming: a swell past full size, then the giant settles at its smallest walking size.
constexpr float kSwellScale = 5, kSwellTime = 0.15f, kSettleScale = 3, kSettleTime = 0.1f;
constexpr float kReformedLabelScale = 1.7f;
}  // namespace

bool CharacterControl::CanBecomeCell() const {
    if (!_oldCell && !_cellUnit) return false;
    return CellCouldReturn();
}

bool CharacterControl::CellCouldReturn() const {
    if (_isJump) return false;
    const CityAIControl* city = scene().FindObjectOfType<CityAIControl>();
    return city && city->AnyInhabitantLeft();
}

void CharacterControl::StayWhole(eng::GameObject* cell) {
    if (cell) cell->SetActive(false);
    scene().tweens().Scale(transform(), kSettleScale, kSettleTime);
    if (eng::VirtualCamera* camera = _camera.get()) camera->follow = transform();
    _isCellCreated = false;
}

void CharacterControl::CreateCell() {
    if (_isCellCreated || !CanBecomeCell()) return;
    _isCellCreated = true;
    StartCoroutine(ChangeToCell());
}

eng::Task CharacterControl::ChangeToCell() {
    if (eng::VirtualCamera* camera = _camera.get()) camera->follow = nullptr;
    eng::Tweens& tweens = scene().tweens();
    tweens.Scale(transform(), kShrunkScale, kShrinkTime);
    co_await eng::Seconds(kShrinkWait);
    // While it shrinks the giant can still eat the last inhabitant or reach the ramp; a cell then would
    // leave the player with no way to the ramp.
    if (!CellCouldReturn()) {
        StayWhole(nullptr);
        co_return;
    }

    eng::GameObject* cell = _oldCell.get();
    if (cell) {
        cell->SetActive(true);
    } else if (eng::GameObject* tmpl = _cellUnit.get()) {
        cell = scene().Instantiate(tmpl, _cellParent.get());
        _oldCell = cell;
    } else {
        // The template went away while the giant shrank: it stays the giant.
        StayWhole(nullptr);
        co_return;
    }
    Transform* ct = cell->transform();
    const Vec3 full = ct->localScale();
    ct->SetPosition(transform()->position());
    ct->SetLocalScale({kShrunkScale, kShrunkScale, kShrunkScale});
    tweens.Scale(ct, full, kCellPopTime);
    co_await eng::Seconds(kCellPopTime);

    eng::GameObject* c = _oldCell.get();
    // A cell that already ate an inhabitant is gone again and the giant is re-forming.
    if (!c || !c->activeSelf()) co_return;
    if (!CellCouldReturn()) {
        StayWhole(c);
        co_return;
    }
    if (CellMovement* mover = c->GetComponent<CellMovement>()) mover->SetJoystick(_joystick.get());
    if (eng::VirtualCamera* camera = _camera.get()) camera->follow = c->transform();
    eng::Telemetry::Emit(kCellEvent, {{"state", std::string("entered")}, {"score", _score}});
    gameObject()->SetActive(false);
}

void CharacterControl::SetCharacter(Vec3 pos, int score) {
    if (eng::VirtualCamera* camera = _camera.get()) camera->follow = transform();
    StartCoroutine(SetPosCor(pos));
    AddScore(score);
    eng::Telemetry::Emit(kCellEvent, {{"state", std::string("left")}, {"score", _score}});
}

eng::Task CharacterControl::SetPosCor(Vec3 pos) {
    SetControllerEnabled(false);
    eng::Tweens& tweens = scene().tweens();
    tweens.Scale(transform(), kSwellScale, kSwellTime);
    transform()->SetPosition(pos);
    co_await eng::Seconds(kSwellTime);

    tweens.Scale(transform(), kSettleScale, kSettleTime);
    if (Transform* back = _scoreBack.get())
        back->SetLocalScale({kReformedLabelScale, kReformedLabelScale, kReformedLabelScale});
    co_await eng::Seconds(kSettleTime);

    _isCellCreated = false;
    SetControllerEnabled(true);
}

}  // namespace game
