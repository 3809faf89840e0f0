#include "game/crowd/player_parent.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_modifier.hpp"
#include "game/crowd/player_movement.hpp"

namespace game {

using eng::GameObject;
using eng::Transform;

namespace {
constexpr const char* kMainUnitsTag = "MainUnits";
constexpr size_t kSpareBatch = 16;
}  // namespace

void PlayerParent::Start() {
    GameManager* registry = GameManager::instance.get();
    if (!registry) return;
    registry->playerParentCsList.emplace_back(this);
    // The name is the index of the entry just added: the third roster to register finds size 3 and
    // becomes "2".
    gameObject()->name = std::to_string(registry->playerParentCsList.size() - 1);
}

void PlayerParent::OnDestroy() {
    if (RatingBoard* board = _uIFunctions.get()) board->UpdateRating();
}

void PlayerParent::AddAllChildsToList(CrowdControl* crowd) {
    if (!crowd) return;
    // The base scale comes from the units as the scene made them. Relisting after the upgrade's split
    // must keep it: by then the first child may be the grown unit that split.
    const bool firstBind = !_crowdControl;
    _crowdControl = crowd;
    Transform* node = transform();
    if (firstBind && node->childCount() > 0) _baseScale = node->GetChild(0)->localScale();
    if (!gameObject()->CompareTag(kMainUnitsTag)) {
        StartCoroutine(FillPool());
        _gameStarted = true;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        GameObject* child = node->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        PLayerMovement* m = child->GetComponent<PLayerMovement>();
        if (!m) continue;
        if (crowd->UnitInList(m)) {
            eng::Log::Info("SAME UNIT");
            continue;
        }
        crowd->AddUnitToList(m);
        modifiersCsList.emplace_back(child->GetComponent<PlayerModifier>());
        movementCsList.emplace_back(m);
        child->name = std::to_string(movementCsList.size() - 1);
    }
}

void PlayerParent::SetAllUnits() { StartCoroutine(FillPool()); }

eng::Task PlayerParent::FillPool() {
    CrowdControl* crowd = _crowdControl.get();
    GameObject* tmpl = crowd ? crowd->GetUnitTemplate() : nullptr;
    if (!tmpl) co_return;
    const bool isMain = gameObject()->CompareTag(kMainUnitsTag);
    if (isMain) {
        _baseSpeed = crowd->GetSpeed() - 0.1f;
        crowd->ChangeUnitTemplateSpeed(_baseSpeed);
    }
    GameObject* holder = scene().CreateObject(gameObject()->name);
    mainParent = holder;
    // The holder stays inactive, so the spares are never woken only to be put to sleep. They are
    // copies of the template in use now, made when they are first drawn.
    holder->SetActive(false);
    _spareTemplate = tmpl;
    _sparesToMake += kPoolSize;
    MakeSpares(kSpareBatch);
    co_await eng::NextFrame{};
    if (isMain) ChangeUnitSpeed();
}

int PlayerParent::SpareCount() const { return static_cast<int>(_allCreatedUnits.size()) + _sparesToMake; }

void PlayerParent::MakeSpares(size_t count) {
    GameObject* holder = mainParent.get();
    GameObject* tmpl = _spareTemplate.get();
    if (!holder || !tmpl) {
        _sparesToMake = 0;  // nothing left to copy from or into
        return;
    }
    // New spares go after the ones made before and ahead of the units given back, in the order
    // a pool made whole at once would hand them out.
    std::vector<eng::Ref<GameObject>> made;
    for (; count > 0 && _sparesToMake > 0; --count, --_sparesToMake) {
        GameObject* spare = scene().Instantiate(tmpl, holder->transform());
        // Named with its list index, which is its address from now on.
        spare->name = std::to_string(movementCsList.size());
        modifiersCsList.emplace_back(spare->GetComponent<PlayerModifier>());
        movementCsList.emplace_back(spare->GetComponent<PLayerMovement>());
        spare->SetActive(false);
        made.emplace_back(spare);
    }
    _allCreatedUnits.insert(_allCreatedUnits.begin() + static_cast<std::ptrdiff_t>(_freshSpares),
                            made.begin(), made.end());
    _freshSpares += made.size();
}

// Reaches only active direct children of the roster; spares still under the holder keep their
// speed.
void PlayerParent::ChangeUnitSpeed() {
    for (Transform* child : transform()->children()) {
        GameObject* obj = child->gameObject();
        if (!obj->activeInHierarchy()) continue;
        if (PLayerMovement* m = obj->GetComponent<PLayerMovement>()) m->SetSpeed(_baseSpeed);
    }
}

bool PlayerParent::SetUnits(eng::Vec3 pos_1, eng::Vec3 pos_2, eng::Quat rot, GameObject*& f, GameObject*& g) {
    if (_freshSpares < 2 && _sparesToMake > 0) MakeSpares(kSpareBatch);
    if (_allCreatedUnits.size() < 2 || !_allCreatedUnits[0] || !_allCreatedUnits[1]) return false;
    GameObject* first = _allCreatedUnits[0].get();
    GameObject* second = _allCreatedUnits[1].get();
    first->transform()->SetPosition(pos_1);
    second->transform()->SetPosition(pos_2);
    first->transform()->SetParent(transform(), true);
    second->transform()->SetParent(transform(), true);
    f = first;
    g = second;
    first->transform()->SetRotation(rot);
    second->transform()->SetRotation(rot);
    first->SetActive(true);
    second->SetActive(true);
    _allCreatedUnits.erase(_allCreatedUnits.begin(), _allCreatedUnits.begin() + 2);
    _freshSpares -= std::min<size_t>(_freshSpares, 2);
    // Spares come a few at a time, and the next two are always made before they are asked for.
    if (_freshSpares < 2 && _sparesToMake > 0) MakeSpares(kSpareBatch);
    return true;
}

// Leaves g under its current parent. Duplicates are not checked, so a unit must be handed over
// once each time it leaves play; a second call would queue it twice.
void PlayerParent::AddUnit(GameObject* g) {
    if (!g) return;
    g->SetActive(false);
    _allCreatedUnits.emplace_back(g);
}

bool PlayerParent::AddKill(int value, int maxValue) {
    KillManager* kills = _killManager.get();
    if (!kills) return false;
    kills->AddKill(value, maxValue);
    return true;
}

}  // namespace game
