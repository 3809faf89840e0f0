#include "game/crowd/player_modifier.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/crowd/static_functions.hpp"
#include "game/feel/feel_events.hpp"

namespace game {

using eng::GameObject;
using eng::Ref;
using eng::Transform;
using eng::Vec3;

namespace {
constexpr const char* kUnitTag = "Unit";
// Grown scale over the roster's base scale while a unit multiplies.
constexpr float kGrowth = 0.1f;
// Owed multiplications wait this long after the split before the next one starts.
constexpr float kOwedDelay = 0.1f;
constexpr float kSkinPopTime = 0.15f;
constexpr const char* kPlayerCrowdTag = "MainCrowd";

PlayerParent* RosterOf(const Transform* unit) {
    GameManager* registry = GameManager::instance.get();
    return registry && unit ? registry->GetPlayerParent(unit->parent()) : nullptr;
}

// The entry of list at the index that obj's name reads as; null when the name is no valid index.
template <class T>
T* ByName(const std::vector<Ref<T>>& list, const GameObject& obj) {
    std::optional<int> k = StaticFunctions::TryToInt(obj.name);
    if (!k || *k < 0 || static_cast<size_t>(*k) >= list.size()) return nullptr;
    return list[static_cast<size_t>(*k)].get();
}

bool IsPlayers(const PlayerParent& roster) {
    const CrowdControl* crowd = roster._crowdControl.get();
    return crowd && crowd->gameObject()->CompareTag(kPlayerCrowdTag);
}

// Tells the effects about a contact; the rule above has already decided it.
void PostContact(const GameObject& winner, const PlayerParent& winnerRoster, const GameObject& loser,
                 const PlayerParent& loserRoster) {
    const auto* w = winner.GetComponent<PlayerModifier>();
    const auto* l = loser.GetComponent<PlayerModifier>();
    FeelEvents::Post({.kind = FeelKind::Contact,
                      .at = (winner.transform()->position() + loser.transform()->position()) * 0.5f,
                      .a = w ? w->GetSkinColor() : eng::Color::white(),
                      .b = l ? l->GetSkinColor() : eng::Color::white(),
                      .player = IsPlayers(winnerRoster) || IsPlayers(loserRoster)});
}

// Shrinks the loser of a contact; once gone it counts a kill for each side and joins its pool.
// Both handlers of one contact may shrink the same unit: the first completion takes it, the second
// finds it inactive.
void ShrinkAway(GameObject* loser, PlayerParent* winnerRoster, int winnerCount, PlayerParent* loserRoster,
                int loserCount) {
    // The completion runs kShrinkTime later, when the unit or either roster may be gone, so it
    // holds references and tests them again. The counts are those of the moment of contact.
    Ref<GameObject> unit = loser;
    Ref<PlayerParent> winner = winnerRoster, owner = loserRoster;
    loser->scene()
        .tweens()
        .Scale(loser->transform(), Vec3{}, PlayerModifier::kShrinkTime)
        .OnComplete([unit, winner, owner, winnerCount, loserCount] {
            GameObject* obj = unit.get();
            if (!obj || !obj->activeInHierarchy()) return;
            if (winner) winner->AddKill(1, winnerCount);
            if (owner) {
                owner->AddKill(-1, loserCount);
                owner->AddUnit(obj);
            }
            obj->SetActive(false);
        });
}
}  // namespace

void PlayerModifier::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    GameObject* hit = other->gameObject();
    if (!hit->CompareTag(kUnitTag)) return;
    if (hit->transform()->parent() == transform()->parent() || _isTarget) return;
    PlayerParent* own = RosterOf(transform());
    PlayerParent* hitRoster = RosterOf(hit->transform());
    if (!own || !hitRoster || !own->_crowdControl || !hitRoster->_crowdControl) return;
    const int myCount = own->_crowdControl->UnitCount();
    const int hitCount = hitRoster->_crowdControl->UnitCount();
    if (myCount == hitCount) return;
    if (myCount > hitCount) {
        Multiply();
        ShrinkAway(hit, own, myCount, hitRoster, hitCount);
        PostContact(*gameObject(), *own, *hit, *hitRoster);
    } else {
        if (PlayerModifier* winner = ByName(hitRoster->modifiersCsList, *hit)) winner->Multiply();
        ShrinkAway(gameObject(), hitRoster, hitCount, own, myCount);
        PostContact(*hit, *hitRoster, *gameObject(), *own);
    }
}

// True means only that the coroutine was started: SetUp may still end at once, for instance when
// the crowd is full or the game has not started.
bool PlayerModifier::Multiply() {
    if (_isTarget || !gameObject()->activeInHierarchy()) return false;
    StartCoroutine(SetUp());
    return true;
}

void PlayerModifier::MultiplyBegin() { StartCoroutine(MultiplyBeginCor()); }

void PlayerModifier::BeginGrowth(const PlayerParent& roster) {
    _isTarget = true;
    if (PlayerParts* parts = _playerParts.get()) parts->MultiplyBegin();
    _baseScale = roster._baseScale + Vec3{kGrowth, kGrowth, kGrowth};
    scene().tweens().Scale(transform(), _baseScale, _animationTime / 3);
    if (_skin.empty() || _skinMovePoint.empty() || !_isSkinInBone) return;
    const size_t pieces = std::min(_skin.size(), _skinMovePoint.size());
    for (size_t i = 0; i < pieces; ++i) {
        GameObject* piece = _skin[i].get();
        Transform* to = _skinMovePoint[i].get();
        if (!piece || !to) continue;
        Transform* t = piece->transform();
        _skinHomes.push_back({t, t->parent(), t->localPosition(), t->localRotation(), t->localScale()});
        t->SetParent(to->parent(), true);
        // The piece chases the move point while the multiply body's animation carries it along. It
        // goes there in the body's own space: from a start fixed in the world it would trail behind
        // a unit that walks on while it splits.
        Ref<Transform> pieceRef = t, target = to;
        const Vec3 from = t->localPosition();
        scene().tweens().To(
            t, {0, 0, 0, 0}, {1, 0, 0, 0}, _animationTime / 3.6f,
            [pieceRef, target, from](const eng::TweenValue& v) {
                Transform* p = pieceRef.get();
                Transform* point = target.get();
                if (p && point && p->parent() == point->parent())
                    p->SetLocalPosition(Vec3::LerpUnclamped(from, point->localPosition(), v[0]));
            });
    }
}

eng::Task PlayerModifier::SetUp() {
    PlayerParent* start = RosterOf(transform());
    if (!start || !start->_crowdControl || start->_crowdControl->UnitCount() >= kMaxUnits ||
        !start->_gameStarted)
        co_return;
    Ref<PlayerParent> roster = start;
    BeginGrowth(*start);
    co_await eng::Seconds{_animationTime / 3};
    if (PlayerParts* parts = _playerParts.get()) parts->MultiplyEnd();
    ReturnSkin();

    PlayerParent* r = roster.get();
    CrowdControl* crowd = r ? r->_crowdControl.get() : nullptr;
    GameObject *n1 = nullptr, *n2 = nullptr;
    const Vec3 first = _firstPoint ? _firstPoint->position() : transform()->position();
    const Vec3 second = _secondPoint ? _secondPoint->position() : transform()->position();
    if (!crowd || !r->SetUnits(first, second, transform()->rotation(), n1, n2)) {
        // The roster is gone or its pool ran dry: the unit stays as it is, at its normal size.
        if (r) scene().tweens().Scale(transform(), r->_baseScale, _animationTime / 3);
        _isTarget = false;
        co_return;
    }
    if (!_skin.empty())
        if (PlayerModifier* m = ByName(r->modifiersCsList, *n1)) m->ShowSkin();
    crowd->AddUnitToList(n1->GetComponent<PLayerMovement>());
    crowd->ChangeUnit(GetComponent<PLayerMovement>(), n2->GetComponent<PLayerMovement>());
    scene().tweens().Scale(n1->transform(), r->_baseScale, _animationTime / 3);
    scene().tweens().Scale(n2->transform(), r->_baseScale, _animationTime / 3);

    if (score >= 1) {
        _secondUnit = n2;
        transform()->SetLocalScale(Vec3{});
        co_await eng::Seconds{kOwedDelay};
        if (GameObject* next = _secondUnit.get())
            if (PlayerModifier* m = next->GetComponent<PlayerModifier>()) {
                m->score = score - 1;
                m->Multiply();
            }
        score = 0;
    }
    if (PlayerParent* owner = roster.get()) owner->AddUnit(gameObject());
    _secondUnit = nullptr;
    _isTarget = false;
}

eng::Task PlayerModifier::MultiplyBeginCor() {
    PlayerParent* start = RosterOf(transform());
    if (!start || !start->_crowdControl || start->_crowdControl->UnitCount() >= kMaxUnits) co_return;
    Ref<PlayerParent> roster = start;
    BeginGrowth(*start);
    co_await eng::Seconds{_animationTime / 3};
    if (PlayerParts* parts = _playerParts.get()) parts->MultiplyEnd();
    ReturnSkin();

    PlayerParent* r = roster.get();
    CrowdControl* crowd = r ? r->_crowdControl.get() : nullptr;
    GameObject* tmpl = crowd ? crowd->GetUnitTemplate() : nullptr;
    if (r && !tmpl) {
        // Nothing to copy: the unit stays in play rather than vanish without a replacement.
        scene().tweens().Scale(transform(), r->_baseScale, _animationTime / 3);
        _isTarget = false;
        co_return;
    }
    if (r) {
        const eng::Quat rot = transform()->rotation();
        const Vec3 first = _firstPoint ? _firstPoint->position() : transform()->position();
        const Vec3 second = _secondPoint ? _secondPoint->position() : transform()->position();
        // The first copy joins through AddAllChildsToList below, as the only active child not yet listed;
        // the second takes this unit's name, place and list entries.
        scene().Instantiate(tmpl, first, rot, r->transform());
        GameObject* b = scene().Instantiate(tmpl, second, rot, r->transform());
        b->name = gameObject()->name;
        crowd->ChangeUnit(GetComponent<PLayerMovement>(), b->GetComponent<PLayerMovement>());
        std::optional<int> k = StaticFunctions::TryToInt(gameObject()->name);
        if (k && *k >= 0 && static_cast<size_t>(*k) < r->movementCsList.size()) {
            r->modifiersCsList[static_cast<size_t>(*k)] = b->GetComponent<PlayerModifier>();
            r->movementCsList[static_cast<size_t>(*k)] = b->GetComponent<PLayerMovement>();
        }
    }
    gameObject()->SetActive(false);
    _isTarget = false;
    if (r && crowd) r->AddAllChildsToList(crowd);
}

void PlayerModifier::ReturnSkin() {
    for (const SkinHome& home : _skinHomes) {
        Transform* piece = home.piece.get();
        if (!piece) continue;
        scene().tweens().Kill(piece);  // the chase onto the move point must not carry it off again
        piece->SetParent(home.parent.get(), false);
        piece->SetLocalPosition(home.localPosition);
        piece->SetLocalRotation(home.localRotation);
        piece->SetLocalScale(home.localScale);
    }
    _skinHomes.clear();
}

void PlayerModifier::OnDisable() {
    // Leaving play ends a running multiplication where it stands; the unit must come back from the
    // pool idle, in its walking looks and with its accessory, or it could never split again. A unit
    // destroyed while still in play is going for good, and waking its bodies now would leave them
    // listed after they are gone.
    if (!_isTarget || gameObject()->activeInHierarchy()) return;
    if (PlayerParts* parts = _playerParts.get())
        if (parts->isMultiply()) parts->MultiplyEnd();
    ReturnSkin();
    _secondUnit = nullptr;
    score = 0;
    _isTarget = false;
}

void PlayerModifier::ShowSkin() {
    for (auto& ref : _skin) {
        GameObject* piece = ref.get();
        if (!piece) continue;
        // The current scale is saved as the final size before being zeroed, so a piece must be at
        // full size when this is called.
        const Vec3 s = piece->transform()->localScale();
        piece->transform()->SetLocalScale(Vec3{});
        scene().tweens().Scale(piece->transform(), s, kSkinPopTime);
    }
}

}  // namespace game
