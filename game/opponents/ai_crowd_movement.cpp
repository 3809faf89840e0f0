/*
 * Each running frame goes through LateUpdate: it averages the units, walks the node, finds where
 * the line from the player's crowd leaves the view, and then moves the label. AvaragePos feeds
 * EnemyPointer through avaragePos, so it has to run first. EnemyPointer in turn leans _pivot
 * towards an edge and reports the distance that decides between pinning the label and easing it
 * over the crowd.
 */
#include "game/opponents/ai_crowd_movement.hpp"

#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/random.hpp"
#include "engine/flow/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/opponents/view_exit.hpp"

namespace game {

namespace {
using eng::Vec2;
using eng::Vec3;

// Per view side (left, right, bottom, top): a pivot outside 0..1 puts the label beside its anchor point,
// on the screen's side of an edge, and the text hugs the edge it points at.
constexpr AICrowdMovement::SideLook kSideLooks[4] = {
    {{-0.5f, 0.5f}, eng::TextAnchor::MiddleLeft},
    {{1.5f, 0.5f}, eng::TextAnchor::MiddleRight},
    {{0.5f, -0.5f}, eng::TextAnchor::MiddleCenter},
    {{0.5f, 1.5f}, eng::TextAnchor::MiddleCenter},
};
constexpr Vec2 kCentrePivot{0.5f, 0.5f};

// Share of the remaining gap to close this frame. A rate of 7 over 0.02 s gives 0.14; over 0.5 s
// it would give 3.5, and the clamp to 1 lands on the goal instead of overshooting it.
float Rate(float perSecond) { return eng::Mathf::Clamp01(perSecond * eng::Time::deltaTime); }

bool IsNaN(Vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
}  // namespace

const AICrowdMovement::SideLook& AICrowdMovement::SideLookOf(int side) { return kSideLooks[side]; }

void AICrowdMovement::Start() {
    // The first wander point is the node's own place, so the first running frame finds it reached
    // and draws a random one.
    _randPos = transform()->position();
    ScoreText();
}

eng::Text* AICrowdMovement::ScoreText() {
    if (!_scoreText)
        if (eng::RectTransform* label = _scoreRect.get())
            _scoreText = label->gameObject()->GetComponentInChildren<eng::Text>(true);
    return _scoreText.get();
}

void AICrowdMovement::ChangeScoreColor(eng::Color colour) {
    // The director may dress the crowd before this component has started.
    if (eng::Text* text = ScoreText()) text->color = colour;
}

void AICrowdMovement::SetBorder(Vec2 bordx, Vec2 bordZ) {
    _borderX_1 = bordx.x;
    _borderX_2 = bordx.y;
    _borderZ_1 = bordZ.x;
    _borderZ_2 = bordZ.y;
}

void AICrowdMovement::OnDestroy() {
    // The label sits on a canvas, not under the crowd, so it has to be removed separately.
    if (eng::RectTransform* label = _scoreRect.get()) scene().Destroy(label->gameObject());
}

void AICrowdMovement::EndCrowd() {
    if (eng::RectTransform* label = _scoreRect.get()) scene().Destroy(label->gameObject());
    eng::Transform* holder = transform()->parent();
    scene().Destroy(holder ? holder->gameObject() : gameObject());
}

void AICrowdMovement::SetRandomPos() {
    eng::Random& random = eng::Random::Global();
    const float x = random.Range(_borderX_1, _borderX_2);
    const float z = random.Range(_borderZ_1, _borderZ_2);
    // Keeping the current height makes the walk level.
    _randPos = {x, transform()->position().y, z};
}

Vec3 AICrowdMovement::AvaragePos() {
    eng::Transform* units = _allUnitsMain.get();
    // An empty roster ends the crowd here; units that exist but are all inactive end it through
    // the NaN average instead.
    if (!units || units->childCount() == 0) {
        EndCrowd();
        return {};
    }
    Vec3 sum{};
    int active = 0;
    for (eng::Transform* unit : units->children()) {
        if (!unit->gameObject()->activeSelf()) continue;
        sum += unit->position();
        ++active;
    }
    // No unit in play gives 0 / 0: the in-view branch reads that as the end of the crowd.
    return sum / static_cast<float>(active);
}

Vec3 AICrowdMovement::EnemyPointer(float& getDistance) {
    eng::Transform* main = _mainCrowd.get();
    if (!main) {
        // Without a player's crowd there is no line to test; LateUpdate then takes the in-view
        // branch.
        getDistance = eng::Mathf::MaxValue;
        return {};
    }
    const Vec3 dir = avaragePos - main->position();
    const float length = dir.magnitude();
    const eng::Ray ray(main->position(), dir);
    ViewExit exit{eng::Mathf::Infinity, -1};
    if (eng::Camera* camera = _camera.get()) exit = FindViewExit(*camera, ray);
    if (exit.side >= 0) {
        const SideLook& look = kSideLooks[exit.side];
        _pivot = _pivot + (look.pivot - _pivot) * Rate(kPivotSpeed);
        if (eng::Text* text = ScoreText()) text->alignment = look.alignment;
    }
    // Crossings are always ahead of the origin, so only the upper clamp can bite. An undefined length
    // (no unit in play) leaves the distance infinite, which never counts as out of view.
    getDistance = std::fmin(exit.distance, length);
    return ray.GetPoint(getDistance);
}

void AICrowdMovement::MoveLabelTowards(Vec3 world, float rate) {
    eng::Camera* camera = _camera.get();
    eng::RectTransform* label = _scoreRect.get();
    if (!camera || !label) return;
    eng::Transform* node = label->transform();
    const Vec3 at = node->position();
    node->SetPosition(at + (camera->WorldToScreenPoint(world) - at) * rate);
}

void AICrowdMovement::LateUpdate() {
    if (_isStopped) return;
    const float dt = eng::Time::deltaTime;
    eng::Transform* node = transform();

    avaragePos = AvaragePos();
    if (Vec3::Distance(node->position(), _randPos) <= kReachDistance) SetRandomPos();
    node->SetPosition(Vec3::MoveTowards(node->position(), _randPos, _speed * dt));

    // Losing the label or the roster ends the crowd, and the return keeps the code below from
    // using an empty reference.
    if (!_scoreRect || !_allUnitsMain) {
        EndCrowd();
        return;
    }

    float exitDistance = 0;
    const Vec3 edgePoint = EnemyPointer(exitDistance);
    _scoreRect->SetPivot(_pivot);

    eng::Transform* main = _mainCrowd.get();
    // EnemyPointer caps its distance at the crowd's own, so it is smaller only when an edge lies
    // between. With the crowd 50 away, an edge at 30 pins the label; an edge at 80 is capped to 50
    // and counts as in view. A NaN average makes the comparison false and so reaches the check
    // below.
    if (main && exitDistance < Vec3::Distance(main->position(), avaragePos)) {
        MoveLabelTowards(edgePoint, Rate(_scorePointSpeed));
        return;
    }

    // This pulls against the lean EnemyPointer has just applied. At a rate of 0.14, a pivot x of
    // 0.5 leaning towards -0.5 becomes 0.36 and returns to about 0.38. The label receives the
    // result at the next frame's SetPivot.
    _pivot = _pivot + (kCentrePivot - _pivot) * Rate(kPivotSpeed);
    if (IsNaN(avaragePos))
        EndCrowd();
    else
        MoveLabelTowards(avaragePos, Rate(_scoreSpeed));

    Vec3 p = node->position();
    // Only the in-view path gets here. If the upper x bound drops to -20, a crowd at x = 10 is set
    // to -19 at once, while one out of view walks in.
    p.x = eng::Mathf::Clamp(p.x, _borderX_1 - kBorderSlack, _borderX_2 + kBorderSlack);
    p.z = eng::Mathf::Clamp(p.z, _borderZ_1 - kBorderSlack, _borderZ_2 + kBorderSlack);
    node->SetPosition(p);
}

}  // namespace game
