/*
 * Leads from the arena to the city in one coroutine: the HUD fades, the giant is placed small at
 * the middle of the remaining units and dressed in the selected skin, the units' bodies fly into
 * it, it grows while the camera rig moves, and the scenes are switched. CityScene starts this
 * once, guarded by _cityIsSetUp. Objects needed after a wait are held as Ref and fetched again,
 * because they may be gone by then.
 */
#include "game/city/control_scenes.hpp"

#include <algorithm>
#include <string>

#include "engine/core/random.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/haptics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/city/character_control.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

using eng::GameObject;
using eng::Ref;
using eng::Transform;
using eng::Vec3;

namespace {
// The entry for skin k, or none when the list has no such entry.
template <class T>
const T* ForSkin(const std::vector<T>& list, int k) {
    // The cast turns a negative k into a huge index, so it too yields null.
    return static_cast<size_t>(k) < list.size() ? &list[static_cast<size_t>(k)] : nullptr;
}

// An authored list that lacks the entry of skin k.
template <class T>
bool Lacks(const std::vector<T>& list, int k) {
    // An empty list lacks nothing: with k = 3, a list of three entries fails and an empty one
    // passes, leaving that part of the giant undressed.
    return !list.empty() && static_cast<size_t>(k) >= list.size();
}
}  // namespace

void ControlScenes::CityScene(int unitCount) {
    if (_cityIsSetUp) return;
    StartCoroutine(SetCityScene(unitCount));
}

// All three lists must agree on one index: with k = 4 and lists of 6, 6 and 4 entries the result
// is 0, although two of them have an entry 4.
int ControlScenes::SelectedSkin() const {
    const int k = ReadNonNegative(keys::kCurrentIndex);
    // A skin the city was not authored for dresses the giant in the first skin throughout, never in a
    // mix of lists.
    if (Lacks(_allParticlesForSkins, k) || Lacks(_allSkinMaterials, k) || Lacks(_allCellSkins, k)) return 0;
    return k;
}

// Averages the active children only. With none it returns the zero vector, which is not a real
// place, so the caller has to look at childCount first.
Vec3 ControlScenes::AvaragePos(int& childCount) const {
    childCount = 0;
    Vec3 sum{};
    if (const Transform* units = cellParent.get())
        for (const Transform* child : units->children()) {
            if (!child->gameObject()->activeInHierarchy()) continue;
            sum += child->position();
            ++childCount;
        }
    return childCount > 0 ? sum / static_cast<float>(childCount) : Vec3{};
}

eng::Task ControlScenes::SetCityScene(int unitCount) {
    _cityIsSetUp = true;
    eng::Tweens& tweens = scene().tweens();

    // The HUD goes: its rating bars one by one, then the rest.
    const std::vector<Ref<Transform>> bars = _ratingBars;
    // The loop runs over a copy because it waits between bars, and a change to the member list
    // meanwhile must not disturb it. A missing bar still takes its share of the time.
    for (const Ref<Transform>& bar : bars) {
        if (Transform* t = bar.get()) tweens.Scale(t, Vec3{}, kBarTime);
        co_await eng::Seconds(kBarTime);
    }
    if (eng::CanvasGroup* hud = _mainUIParent.get()) eng::TweenFade(tweens, hud, 0, kFadeTime);
    co_await eng::Seconds(kFadeTime);

    // Gathering, all in this frame.
    if (eng::CanvasGroup* hud = _mainUIParent.get()) hud->gameObject()->SetActive(false);
    int active = 0;
    // Measured after the HUD's waits, so the middle is that of the units still active now.
    Vec3 gather = AvaragePos(active);
    GameObject* giant = _mainCharacter.get();
    // With no unit left to fly the giant gathers where it stands, at once.
    if (active == 0 && giant) gather = giant->transform()->position();
    const Ref<GameObject> giantRef = giant;
    Ref<Transform> giantParent;
    CharacterControl* character = giant ? giant->GetComponent<CharacterControl>() : nullptr;
    const Ref<CharacterControl> characterRef = character;
    if (giant) {
        // The parent is remembered here because the giant hangs under this object during the
        // change and goes back at the switch.
        giantParent = giant->transform()->parent();
        if (character) character->SetScore(unitCount);
        Transform* gt = giant->transform();
        gt->SetPosition({gather.x, kStartHeight, gather.z});
        // The controller stays off while the giant is placed and grown, and comes on again at the
        // switch.
        if (eng::CharacterController* controller = _characterController.get()) controller->SetEnabled(false);
        gt->SetLocalScale({kStartScale, kStartScale, kStartScale});
        gt->SetParent(transform(), true);
    }

    _skinIndex = SelectedSkin();
    const Ref<eng::ParticleSystem>* particle = ForSkin(_allParticlesForSkins, _skinIndex);
    eng::ParticleSystem* burstTemplate = particle ? particle->get() : nullptr;
    if (character) {
        const Ref<GameObject>* cell = ForSkin(_allCellSkins, _skinIndex);
        character->SetCellUnit(cell ? cell->get() : nullptr);
        character->SetParticle(burstTemplate);
    }
    for (int i = 0; i < kBurstCopies && burstTemplate; ++i) {
        GameObject* copy = scene().Instantiate(burstTemplate->gameObject(), gather,
                                               burstTemplate->transform()->rotation(), transform());
        _particles.emplace_back(copy->GetComponent<eng::ParticleSystem>());
    }
    if (Transform* heads = _headSkinParent.get()) {
        const std::string name = std::to_string(_skinIndex);
        // Heads are matched by object name: skin 2 shows the child called "2". The other heads are
        // left as they are.
        for (Transform* head : heads->children())
            if (head->gameObject()->name == name) {
                head->gameObject()->SetActive(true);
                break;
            }
    }
    if (eng::MeshRenderer* body = _characterRenderer.get())
        if (const eng::Material* material = ForSkin(_allSkinMaterials, _skinIndex))
            body->material = *material;

    // Starting at the largest float lets the first flight set the minimum. If no body flies, the
    // value must be reset before the wait below, which would otherwise practically never end.
    float longest = 0, shortest = eng::Mathf::MaxValue;
    // Collects the flying bodies under one node, so that they outlast their units and can be
    // hidden together at the switch.
    GameObject* holder = scene().CreateObject("CellParent", transform());
    const Ref<GameObject> holderRef = holder;
    if (Transform* food = _eatParent.get())
        for (Transform* item : food->children())
            if (item->gameObject()->activeInHierarchy()) tweens.Scale(item, Vec3{}, kFoodShrinkTime);

    int n = 0;
    if (Transform* units = cellParent.get()) {
        const std::vector<Transform*> unitNodes = units->children();
        for (Transform* unit : unitNodes) {
            if (!unit->gameObject()->activeInHierarchy()) continue;
            if (unit->childCount() < 2) {
                // A unit without its flying body simply goes.
                unit->gameObject()->SetActive(false);
                continue;
            }
            Transform* body = unit->GetChild(1);
            body->gameObject()->SetActive(true);
            // The body has to leave the unit before the unit is switched off, or it would vanish
            // along with it.
            body->SetParent(holder->transform(), true);
            unit->gameObject()->SetActive(false);
            // All bodies fly at one speed, so the nearest arrives first; the shortest and longest
            // flights time the growth below.
            const float flight = Vec3::Distance(body->position(), gather) / kFlightSpeed;
            longest = std::max(longest, flight);
            shortest = std::min(shortest, flight);
            Ref<eng::ParticleSystem> burst;
            // n counts flying bodies only and starts at 0, so the first one gets both a burst and
            // a pulse. Several bodies may draw the same burst copy.
            if (n % kBurstEvery == 0 && !_particles.empty()) {
                const int pick = eng::Random::Global().Range(0, static_cast<int>(_particles.size()));
                burst = _particles[static_cast<size_t>(pick)];
            }
            StartCoroutine(CellMove(body, gather, flight, burst));
            if (n % kPulseEvery == 0) eng::Haptics::Current().LightImpact();
            ++n;
        }
    }
    if (n == 0) shortest = 0;
    // Growth starts as the first body arrives and lasts as long as the longest flight: with
    // flights from 0.4 s to 1 s it runs from 0.4 s to 1.4 s, ending after the last arrival.
    co_await eng::Seconds(shortest);

    // Growth, while the view glides to where the city camera will take over.
    giant = giantRef.get();
    if (giant) {
        // The gathering point had the units' average height; the camera target needs the giant's
        // own.
        gather.y = giant->transform()->position().y;
        tweens.Scale(giant->transform(), _maxCharacterSize, longest);
    }
    if (Transform* rig = _cameraPoint.get()) {
        tweens.Move(rig, gather + kCameraOffset, longest);
        tweens.Rotate(rig, {kCameraPitch, 0, 0}, longest);
    }
    co_await eng::Seconds(longest);

    // The switch, all in this frame.
    giant = giantRef.get();
    if (giant) {
        giant->transform()->SetParent(giantParent.get(), true);
        if (eng::CharacterController* controller = _characterController.get()) controller->SetEnabled(true);
    }
    if (GameObject* h = holderRef.get()) h->SetActive(false);
    if (GameObject* city = _cityScene.get()) city->SetActive(true);
    if (GameObject* arena = _mainScene.get()) arena->SetActive(false);
    // The same offset the rig has just moved to, so the city camera takes over from the matching
    // place.
    if (eng::VirtualCamera* camera = _charCamera.get()) camera->followOffset = kCameraOffset;
    character = characterRef.get();
    eng::Telemetry::Emit(kCityStartEvent, {{"score", character ? character->GetScore() : unitCount}});
}

// The arguments are taken by value because the coroutine outlives the call that made it;
// references to the caller's temporaries would dangle after the wait.
eng::Task ControlScenes::CellMove(Ref<Transform> t, Vec3 pos, float wTime, Ref<eng::ParticleSystem> part) {
    if (Transform* body = t.get()) scene().tweens().Move(body, pos, wTime);
    co_await eng::Seconds(wTime);
    // The burst marks the arrival and plays even if the body has gone meanwhile; most bodies may
    // carry none.
    if (eng::ParticleSystem* burst = part.get()) burst->Play();
    if (Transform* body = t.get()) body->gameObject()->SetActive(false);
}

}  // namespace game
