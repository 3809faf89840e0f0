/*
 * Runs one crowd: it lays out formation points around a centre, sends unit i to point i every
 * frame, and keeps the unit list, speed and shown count together. Start builds the points, spawns
 * and collects the units, rebuilds them from the template and then reads the base speed. From
 * there Update steers the units while a coroutine measures how fast the node really moves. Joining
 * and leaving go through AddUnitToList and RemoveUnitFromList, which also step the camera's zoom
 * and the speed rule.
 */
#include "game/crowd/crowd_control.hpp"

#include <cmath>
#include <string>

#include "engine/core/noise.hpp"
#include "engine/flow/time.hpp"
#include "engine/scene/scene.hpp"
#include "game/crowd/crowd_movement_main.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/crowd/static_functions.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;

int ReadStartUnits() { return ReadInRange(keys::kUnitCount, 1, PlayerModifier::kMaxUnits, 1); }

void CrowdControl::Start() {
    _crowdMovement = GetComponent<CrowdMovementMain>();
    // Room for a crowd at its growth limit and the splits still running, so growing never reallocates.
    allUnits.reserve(static_cast<size_t>(PlayerModifier::kMaxUnits) + 64);

    // Authored points first, nearest to the node first; on equal distance the earlier one stays first.
    if (Transform* holder = mainChild.get()) {
        for (Transform* child : holder->children()) allPoints.emplace_back(child);
        const Vec3 centre = transform()->position();
        // Selection sort in place: each pass swaps the nearest remaining point into slot i. Since
        // unit i walks to point i, the front of the unit list fills the middle of the formation.
        for (size_t i = 0; i < allPoints.size(); ++i) {
            size_t nearest = i;
            float best = Vec3::Distance(allPoints[i]->position(), centre);
            for (size_t j = i + 1; j < allPoints.size(); ++j) {
                float d = Vec3::Distance(allPoints[j]->position(), centre);
                if (d < best) {
                    best = d;
                    nearest = j;
                }
            }
            std::swap(allPoints[i], allPoints[nearest]);
        }
    }
    // Generated layers are appended behind the authored points and are not sorted with them.
    for (int i = 0; i < kStartLayers; ++i) MakeCircle();

    PlayerParent* roster = _playerParent.get();
    GameObject* tmpl = _unitTest.get();
    if (gameObject()->CompareTag("MainCrowd") && roster && tmpl) {
        // The start-units upgrade: level n starts the crowd with n units, up to what a crowd holds
        // (a damaged level of millions would fill the memory before the first frame).
        const int unitCount = ReadStartUnits();
        // Counting from 1 leaves room for the one unit the crowd has without the upgrade: level 3
        // makes two copies.
        for (int i = 1; i < unitCount; ++i) scene().Instantiate(tmpl, roster->transform());
    }
    // Collected after the spawning, so the copies are already children of the roster.
    if (roster) roster->AddAllChildsToList(this);
    SetUnit();
    // Read after SetUnit, which may have replaced the unit in slot 0, so the speed is that of the
    // unit now in the list.
    if (!allUnits.empty() && allUnits[0]) _baseSpeed = allUnits[0]->GetSpeed();
    // The reference MoveUnits compares against to tell whether the node is being scaled.
    _baseScale = transform()->localScale();
    StartCoroutine(CheckSpeed());
}

void CrowdControl::Update() {
    ShowScore();
    MoveUnits();
}

void CrowdControl::ShowScore() {
    eng::Text* text = _scoreText.get();
    // The text is rebuilt only when the count has changed, not every frame.
    if (!text || _shownCount == unitCountMax) return;
    _shownCount = unitCountMax;
    text->text = std::to_string(unitCountMax);
}

// ---- formation ----------------------------------------------------------------------------------

void CrowdControl::MakeCircle() {
    if (_rings >= 1) {
        // Integer division: an amount of 10 over 3 rings gives 3 points each, and the remainder is
        // dropped.
        const int perRing = _amount / _rings;
        float ringOffset = 0;
        for (int r = 0; r < _rings; ++r) {
            for (int j = 0; j < perRing; ++j) {
                // With _rotations at 1 and 4 points per ring the angles are 0, 90, 180 and 270
                // degrees; a higher value winds the same points around several times.
                float angle = (static_cast<float>(j) * eng::Mathf::PI * (2.0f * _rotations)) /
                              static_cast<float>(perRing);
                // Every second ring is turned by _nthOffset against its neighbours.
                if (r % 2 == 1) angle += _nthOffset;
                // A nonzero growth multiplier widens the radius point by point, turning the ring
                // into a spiral.
                float radius = (ringOffset + _radius) + _radiusGrowthMultiplier * static_cast<float>(j);
                float x = std::cos(angle) * radius;
                float z = std::sin(angle) * radius;
                // The same noise value is added to x and z, so a point is shifted along the
                // diagonal.
                float n = GetNoise(Vec3{x, 0, z}).x;
                SetPoints(Vec3{(x + n) * Spread, 0, (z + n) * Spread});
            }
            ringOffset += _ringOffset;
        }
    }
    // The radius, amount and noise scale carry over to the next call, so each layer starts from
    // where the last one left them.
    _radius += _radiusAddSize;
    _amount += _amountAddSize;
    _noise += 0.1f;
    // At a noise scale of 0 every point samples the same spot, so that layer is shifted as a whole
    // instead of being roughened.
    if (_noise >= 1.0f) _noise = 0;
}

void CrowdControl::SetPoints(Vec3 pos) {
    Transform* holder = mainChild.get();
    if (!holder) return;
    // Points are children of the holder and are placed in its local space; MoveUnits reads their
    // world positions, so the formation travels with the holder.
    GameObject* point = scene().CreateObject("point", holder);
    point->transform()->SetLocalPosition(pos);
    allPoints.emplace_back(point->transform());
}

Vec3 CrowdControl::GetNoise(Vec3 pos) const {
    float n = eng::Noise::Perlin(pos.x * _noise, pos.z * _noise);
    return {n, 0, n};
}

void CrowdControl::MoveUnits() {
    const size_t n = allUnits.size();
    if (n == 0) {
        // The crowd is wiped out: its whole object goes, roster included.
        Transform* holder = transform()->parent();
        scene().Destroy(holder ? holder->gameObject() : gameObject());
        return;
    }
    // Must be taken before the next line: that one may replace the measured speed with the base
    // speed, and a standing crowd would then count as moving.
    const bool isMove = _unitSpeed > 0.1f;
    // At its starting scale the crowd's units follow at the base speed; while the node is scaled
    // differently they get the speed measured by CheckSpeed. The tolerance is on the squared
    // length, so it stands for a difference of about 0.00001.
    if ((transform()->localScale() - _baseScale).sqrMagnitude() < 1e-10f) _unitSpeed = _baseSpeed;
    const bool isAnimate = n < static_cast<size_t>(kAnimatedUnitLimit);

    // The size is read anew on each pass because a removal below shortens the list; n keeps the
    // count from the start of the frame for the animation limit.
    for (size_t i = 0; i < allUnits.size(); ++i) {
        PLayerMovement* unit = allUnits[i].get();
        if (unit) {
            if (i < allPoints.size()) {
                if (Transform* point = allPoints[i].get())
                    unit->MoveTo(point->position(), _unitSpeed, isMove, isAnimate);
            } else {
                MakeCircle();  // the unit gets its point from the next frame on
            }
        }
        // The next unit moves down to i and waits for the next frame.
        if (!unit || !unit->gameObject()->activeInHierarchy()) RemoveUnitFromList(static_cast<int>(i));
    }
}

eng::Task CrowdControl::CheckSpeed() {
    while (gameObject()->activeInHierarchy()) {
        const Vec3 before = transform()->position();
        co_await eng::NextFrame{};
        // Moving 0.1 units in a frame of 0.02 seconds gives 5 units per second. A frame with no
        // elapsed time keeps the last speed and avoids a division by zero.
        if (eng::Time::deltaTime > 0)
            _unitSpeed = Vec3::Distance(transform()->position(), before) / eng::Time::deltaTime;
    }
}

// ---- unit list --------------------------------------------------------------------------------

void CrowdControl::AddUnitToList(PLayerMovement* unit) {
    if (!unit) return;
    unitCountMax += 1;
    allUnits.emplace_back(unit);
    if (CameraControl* cam = _cameraControl.get()) cam->CamearaAdd();

    if (!_crowdMovement) return;
    const int c = static_cast<int>(allUnits.size());
    // c already includes the new unit. The base speed changes only when the count lands on a
    // multiple of kSpeedRuleStep inside the window, and only for crowds with a steering component.
    if (c % kSpeedRuleStep == 0 && c <= kSpeedRuleMaxCount && c >= _unitCountForSpeed) {
        _baseSpeed = eng::Mathf::Clamp(_baseSpeed + _addSpeed, _minSpeed, _maxSpeed);
        SpreadBaseSpeed();
    }
}

void CrowdControl::RemoveUnitFromList(int i) {
    if (i < 0 || static_cast<size_t>(i) >= allUnits.size()) return;
    if (_crowdMovement) {
        // Taken before the erase, so it still includes the leaving unit.
        const int c = static_cast<int>(allUnits.size());
        if (c % kSpeedRuleStep == 0 && c <= kSpeedRuleMaxCount && c >= _amountAddSize) {
            _baseSpeed = eng::Mathf::Clamp(_baseSpeed - _addSpeed, _minSpeed, _maxSpeed);
            SpreadBaseSpeed();
        }
    }
    // Everyone behind i moves down a slot and so heads for the next lower point: unit 5 becomes
    // unit 4 and walks to point 4.
    allUnits.erase(allUnits.begin() + i);
    if (CameraControl* cam = _cameraControl.get()) cam->CameraRemove();
    unitCountMax -= 1;
}

// Passes the base speed to the roster, the steering and the active units, so that they agree;
// inactive units are left as they are.
void CrowdControl::SpreadBaseSpeed() {
    if (PlayerParent* roster = _playerParent.get()) roster->_baseSpeed = _baseSpeed;
    if (CrowdMovementMain* steering = _crowdMovement.get()) steering->ChangeSpeed(_baseSpeed);
    for (auto& ref : allUnits)
        if (PLayerMovement* unit = ref.get())
            if (unit->gameObject()->activeInHierarchy()) unit->SetSpeed(_baseSpeed);
}

bool CrowdControl::UnitInList(const PLayerMovement* p) const { return GetUnitIndex(p) >= 0; }

// Linear search; -1 stands for both a null unit and one that is not in the list.
int CrowdControl::GetUnitIndex(const PLayerMovement* mov) const {
    if (!mov) return -1;
    for (size_t i = 0; i < allUnits.size(); ++i)
        if (allUnits[i] == mov) return static_cast<int>(i);
    return -1;
}

// Swaps the unit within its slot, so s takes over the formation point of f and the count, camera
// and speed stay untouched. Nothing happens when f is not listed.
void CrowdControl::ChangeUnit(const PLayerMovement* f, PLayerMovement* s) {
    int i = GetUnitIndex(f);
    if (i >= 0) allUnits[static_cast<size_t>(i)] = s;
}

void CrowdControl::SetUnitNames() {
    // The name is the list index in decimal; SetUnit parses a unit's name back into an index for
    // the roster's lists.
    for (size_t i = 0; i < allUnits.size(); ++i)
        if (PLayerMovement* unit = allUnits[i].get()) unit->gameObject()->name = std::to_string(i);
}

// ---- skin and upgrades --------------------------------------------------------------------------

void CrowdControl::ChangeSKin(GameObject* g) {
    // Only the template and the roster's base scale change here; units already in the list keep
    // their look until SetUnit rebuilds them.
    if (!g) return;
    if (PlayerParent* roster = _playerParent.get()) roster->_baseScale = g->transform()->localScale();
    _unitTest = g;
}

eng::Color CrowdControl::GetUnitColor() const {
    GameObject* tmpl = _unitTest.get();
    PlayerModifier* modifier = tmpl ? tmpl->GetComponent<PlayerModifier>() : nullptr;
    return modifier ? modifier->GetSkinColor() : eng::Color::white();
}

void CrowdControl::SetUnit() {
    GameObject* tmpl = _unitTest.get();
    PlayerParent* roster = _playerParent.get();
    if (!tmpl) return;
    // Replaces each unit by a fresh copy of the template in the same slot, at its formation point
    // and under the same parent.
    for (size_t i = 0; i < allUnits.size(); ++i) {
        PLayerMovement* oldMover = allUnits[i].get();
        if (!oldMover) continue;
        GameObject* old = oldMover->gameObject();
        // A unit that is splitting finishes first: rebuilding it would end the split and lose the unit
        // it was about to give. Its new units come from the template in use when it splits.
        if (PlayerModifier* m = old->GetComponent<PlayerModifier>(); m && m->isTarget()) continue;
        // Switched off before the copy is made, so the old and the new unit are not both active.
        old->SetActive(false);
        // A unit past the last point keeps its place; the formation lays out its point next frame.
        const Vec3 at =
            i < allPoints.size() && allPoints[i] ? allPoints[i]->position() : old->transform()->position();
        GameObject* copy =
            scene().Instantiate(tmpl, at, tmpl->transform()->rotation(), old->transform()->parent());
        PLayerMovement* mover = copy->GetComponent<PLayerMovement>();
        allUnits[i] = mover;
        copy->name = old->name;
        // The copy inherits the name, so a later rebuild finds the same roster entry. A name that
        // is no number or is out of range leaves the roster alone. Only movementCsList's size is
        // checked, which relies on both lists being equally long.
        std::optional<int> k = StaticFunctions::TryToInt(old->name);
        if (roster && k && *k >= 0 && static_cast<size_t>(*k) < roster->movementCsList.size()) {
            roster->modifiersCsList[static_cast<size_t>(*k)] = copy->GetComponent<PlayerModifier>();
            roster->movementCsList[static_cast<size_t>(*k)] = mover;
        }
        scene().Destroy(old);
    }
}

// Grows the crowd by letting an existing unit split, not by spawning one here. The next free point
// has the index of the current count: with 12 units, slots 0 to 11 are taken and point 12 is next.
// The listed unit closest to that point is told to split.
void CrowdControl::AddNewUnitToScene() {
    if (allUnits.empty()) return;
    // No free point yet: lay out the next layer, as the formation step would.
    if (allUnits.size() >= allPoints.size()) MakeCircle();
    if (allUnits.size() >= allPoints.size() || !allPoints[allUnits.size()]) return;
    const Vec3 p = allPoints[allUnits.size()]->position();
    float best = eng::Mathf::MaxValue;
    PLayerMovement* nearest = nullptr;
    for (auto& ref : allUnits) {
        PLayerMovement* unit = ref.get();
        if (!unit) continue;
        float d = Vec3::Distance(unit->transform()->position(), p);
        if (d < best) {
            best = d;
            nearest = unit;
        }
    }
    if (!nearest) return;
    if (PlayerModifier* modifier = nearest->GetComponent<PlayerModifier>()) modifier->MultiplyBegin();
}

void CrowdControl::StartGame() {
    PlayerParent* roster = _playerParent.get();
    if (!roster) return;
    roster->_gameStarted = true;
    // The player's roster fills its pool at the first match start, once the upgrades have set the
    // crowd's speed that the spares take. AI rosters filled theirs when the crowd started.
    if (!roster->mainParent) roster->SetAllUnits();
}

void CrowdControl::SetUnitSpeed(float value) {
    _baseSpeed = eng::Mathf::Clamp(value, _minSpeed, _maxSpeed);
    if (CrowdMovementMain* steering = _crowdMovement.get()) steering->ChangeSpeed(value);
}

// Units receive the new value through MoveUnits, which passes _baseSpeed on while the node has its
// starting scale.
void CrowdControl::AddUnitSpeed(float value) {
    _baseSpeed = eng::Mathf::Clamp(_baseSpeed + value, _minSpeed, _maxSpeed);
    if (CrowdMovementMain* steering = _crowdMovement.get()) steering->ChangeSpeed(_baseSpeed);
}

// Changes the template's own speed and leaves the crowd's base speed and its listed units alone.
void CrowdControl::ChangeUnitTemplateSpeed(float value) {
    GameObject* tmpl = _unitTest.get();
    if (!tmpl) return;
    if (PLayerMovement* mover = tmpl->GetComponent<PLayerMovement>()) mover->SetSpeed(value);
}

}  // namespace game
