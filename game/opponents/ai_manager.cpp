/*
 * Start hands out skins and gathers the steering components, then leaves a timed pass running that
 * narrows the boxes of large crowds. The two halves meet in the object names and in _aiCrowds: the
 * name finds a crowd's steering, and its index there picks the box, so that list must keep its
 * order.
 */
#include "game/opponents/ai_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/flow/time.hpp"

namespace game {

void AIManager::Start() {
    eng::Application::targetFrameRate = 60;
    for (const eng::Ref<CrowdControl>& entry : _allCrowds) {
        CrowdControl* crowd = entry.get();
        if (!crowd || crowd->gameObject()->CompareTag("MainCrowd")) continue;
        SetRandomSkin(*crowd);
        if (AICrowdMovement* steering = crowd->GetComponent<AICrowdMovement>()) _aiCrowds.push_back(steering);
    }
    StartCoroutine(CheckAIBorders());
}

void AIManager::SetRandomSkin(CrowdControl& crowd) {
    const int n = static_cast<int>(_allSkins.size());
    if (n > 0) {
        const int i = eng::Random::Global().Range(0, n);
        eng::GameObject* skin = _allSkins[static_cast<size_t>(i)].get();
        // Taking the drawn entry out stops a second crowd from drawing it. Once the list is empty,
        // a crowd keeps its look and name, but its label is still coloured.
        _allSkins.erase(_allSkins.begin() + i);
        if (skin) {
            crowd.ChangeSKin(skin);
            crowd.gameObject()->name = skin->name;
        }
    }
    if (AICrowdMovement* steering = crowd.GetComponent<AICrowdMovement>())
        steering->ChangeScoreColor(crowd.GetUnitColor());
}

eng::Task AIManager::CheckAIBorders() {
    while (gameObject()->activeInHierarchy()) {
        // Waiting first puts the first pass one interval after the start.
        co_await eng::Seconds{kBorderCheckInterval};
        for (const eng::Ref<CrowdControl>& entry : _allCrowds)
            if (const CrowdControl* crowd = entry.get(); crowd && crowd->UnitCount() > kNarrowAbove)
                NarrowBorders(*crowd);
    }
}

void AIManager::NarrowBorders(const CrowdControl& crowd) {
    // Steering sits on the crowd's own node, so the names match: the name finds the crowd's own steering.
    for (size_t i = 0; i < _aiCrowds.size(); ++i) {
        // Steering that is gone is skipped but keeps its slot, so the other crowds' box indices do
        // not shift.
        AICrowdMovement* steering = _aiCrowds[i].get();
        if (!steering || steering->gameObject()->name != crowd.gameObject()->name) continue;
        // The narrow boxes cover five AI crowds; any further ones keep their box.
        if (i >= _allBordersX.size() || i >= _allBordersZ.size()) return;
        eng::Log::Info(kBorderChangedLog);
        steering->_borderX_1 = _allBordersX[i].x;
        steering->_borderX_2 = _allBordersX[i].y;
        steering->_borderZ_1 = _allBordersZ[i].x;
        steering->_borderZ_2 = _allBordersZ[i].y;
        return;
    }
}

bool AIManager::CheckCrowdCount() const {
    int gone = 0;
    for (const eng::Ref<CrowdControl>& crowd : _allCrowds)
        if (!crowd) ++gone;
    // Destroyed crowds stay listed as empty references: two gone still gives true, a third gives
    // false.
    return gone < 3;
}

}  // namespace game
