/*
 * Runs an inhabitant from its first enabling to being eaten. OnEnable draws the score and starts
 * MoveCharacter, which walks the route with tweens and waits of matching length. OnTriggerEnter
 * decides who may eat, marks the inhabitant killed and hands the score to the giant or, for a
 * cell, to the city control. KillYourself then plays the bounce and the shrink and deactivates the
 * object.
 */
#include "game/city/ai_character_control.hpp"

#include <string>

#include "engine/core/random.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/haptics.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/cell_movement.hpp"
#include "game/city/character_control.hpp"
#include "game/city/city_ai_control.hpp"
#include "game/feel/feel_events.hpp"

namespace game {

using eng::Transform;
using eng::Vec3;

namespace {
constexpr float kLabelPitch = 58;
// Closer than this (squared) an inhabitant stands on a point.
constexpr float kOnPoint = 1e-10f;
}  // namespace

void AICharacterControl::OnEnable() {
    // Later enablings change nothing here: the score, the place on the route and the label are
    // kept.
    if (_wasEnabled) return;
    _wasEnabled = true;
    // The upper bound is one past kMaxScore because the draw leaves it out.
    _score = eng::Random::Global().Range(kMinScore, kMaxScore + 1);
    if (eng::Text* text = _scoreText.get()) text->text = std::to_string(_score);
    if (!_points.empty())
        if (Transform* first = _points.front().get()) transform()->SetPosition(first->position());
    if (eng::Animator* anim = _animator.get()) anim->SetBool("Walk", true);
    StartCoroutine(MoveCharacter());
}

eng::Task AICharacterControl::MoveCharacter() {
    eng::Tweens& tweens = scene().tweens();
    while (gameObject()->activeInHierarchy() && !_isKilled) {
        bool walked = false;
        // OnEnable put the inhabitant on the first point, so the first pass skips that one; later
        // passes walk to it from the last point, which closes the route.
        for (size_t i = 0; i < _points.size(); ++i) {
            Transform* point = _points[i].get();
            if (!point) continue;
            // The position is copied before the waits, so the leg doesn't depend on the point
            // still being there when the walk starts.
            const Vec3 to = point->position();
            const Vec3 way = to - transform()->position();
            if (way.sqrMagnitude() < kOnPoint) continue;
            walked = true;
            tweens.Rotate(transform(), eng::Quat::LookRotation(way).eulerAngles(), _rotationTime);
            co_await eng::Seconds(_rotationTime);
            tweens.Move(transform(), to, _pointDestinationTime);
            // Each wait equals its tween's duration, so the next tween starts as this one ends.
            // With the default times a leg takes 3.2 seconds, short or long, and the walking speed
            // varies with the distance.
            co_await eng::Seconds(_pointDestinationTime);
        }
        // A route without two distinct points has no leg: the inhabitant stands where it is.
        if (!walked) co_return;
    }
}

void AICharacterControl::SetParentComponent(CityAIControl* c) { _cityAIControl = c; }

CityAIControl* AICharacterControl::cityAIControl() const { return _cityAIControl.get(); }

void AICharacterControl::LateUpdate() {
    // Undoes the body's yaw so that the label keeps its heading while the body turns: at a yaw of
    // 90 it gets -90.
    if (Transform* back = _scoreBack.get())
        back->SetLocalEulerAngles({kLabelPitch, -transform()->localEulerAngles().y, 0});
}

void AICharacterControl::ChangeMaterial(const eng::Material* mat) {
    if (!mat) return;
    if (eng::MeshRenderer* body = _renderer.get()) body->material = *mat;
}

void AICharacterControl::OnTriggerEnter(eng::Collider* other) {
    if (!other || _isKilled) return;
    eng::GameObject* hit = other->gameObject();
    const char* by = nullptr;
    if (hit->CompareTag(CharacterControl::kTag)) {
        CharacterControl* giant = hit->GetComponent<CharacterControl>();
        // A giant turning into its cell eats nobody: the cell it becomes does, and so turns back. Had the
        // shrinking giant taken the last inhabitant, nothing could turn the cell back.
        if (!giant || giant->isCellCreated()) return;
        // Set before the score is handed over, so a second collider touching in the meantime can't
        // collect it again.
        _isKilled = true;
        giant->AddScore(_score);
        by = "giant";
    } else if (hit->CompareTag(CellMovement::kTag)) {
        // Without its link the giant could not re-form: the cell walks on rather than vanish.
        CityAIControl* city = _cityAIControl.get();
        if (!city) return;
        _isKilled = true;
        // The cell leaves play before the giant is set on the inhabitant's spot with the
        // inhabitant's score.
        hit->SetActive(false);
        city->SetCharacter(transform()->position(), _score);
        by = "cell";
    } else {
        return;
    }
    StartCoroutine(KillYourself(hit->transform()));
    eng::Haptics::Current().LightImpact();
    eng::Telemetry::Emit(kEatenEvent, {{"score", _score}, {"by", std::string(by)}});
    FeelEvents::Post({.kind = FeelKind::GiantEat,
                      .at = hit->transform()->position(),
                      .amount = _score,
                      .player = true,
                      .size = hit->transform()->lossyScale().y});
}

// The eater is held as a Ref and looked up again after the wait, since it may be gone by then; the
// inhabitant shrinks either way.
eng::Task AICharacterControl::KillYourself(eng::Ref<Transform> eater) {
    eng::Tweens& tweens = scene().tweens();
    // The scale is read before the bounce so that the second tween returns to it: 2 goes to 2.4
    // and back to 2.
    const Vec3 e = eater ? eater->localScale() : Vec3::one();
    if (Transform* t = eater.get()) tweens.Scale(t, e * 1.2f, kBounceTime);
    co_await eng::Seconds(kBounceTime);
    if (Transform* t = eater.get()) tweens.Scale(t, e, kBounceBackTime);
    tweens.Scale(transform(), kShrunkScale, kShrinkTime);
    co_await eng::Seconds(kShrinkTime);
    // Comes 0.25 seconds after the touch, when bounce and shrink are over; an earlier call would
    // cut the shrink short.
    gameObject()->SetActive(false);
}

}  // namespace game
