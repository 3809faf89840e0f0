#include "game/crowd/player_parent.hpp"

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
}

void PlayerParent::Start() {
    GameManager* registry = GameManager::instance.get();
    if (!registry) return;
    registry->playerParentCsList.emplace_back(this);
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
    // The holder stays inactive while it fills, so the spares are never woken only to be put to sleep.
    holder->SetActive(false);
    _allCreatedUnits.reserve(_allCreatedUnits.size() + kPoolSize + static_cast<size_t>(crowd->UnitCount()));
    modifiersCsList.reserve(modifiersCsList.size() + kPoolSize);
    movementCsList.reserve(movementCsList.size() + kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject* spare = scene().Instantiate(tmpl, holder->transform());
        // Named with its list index, which is its address from now on.
        spare->name = std::to_string(movementCsList.size());
        modifiersCsList.emplace_back(spare->GetComponent<PlayerModifier>());
        movementCsList.emplace_back(spare->GetComponent<PLayerMovement>());
        spare->SetActive(false);
        _allCreatedUnits.emplace_back(spare);
    }
    holder->SetActive(true);
    co_await eng::NextFrame{};
    if (isMain) ChangeUnitSpeed();
}

void PlayerParent::ChangeUnitSpeed() {
    for (Transform* child : transform()->children()) {
        GameObject* obj = child->gameObject();
        if (!obj->activeInHierarchy()) continue;
        if (PLayerMovement* m = obj->GetComponent<PLayerMovement>()) m->SetSpeed(_baseSpeed);
    }
}

bool PlayerParent::SetUnits(eng::Vec3 pos_1, eng::Vec3 pos_2, eng::Quat rot, GameObject*& f, GameObject*& g) {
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
    return true;
}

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
