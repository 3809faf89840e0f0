#include "game/match/ui_functions.hpp"

#include <algorithm>

#include "engine/core/telemetry.hpp"
#include "engine/io/haptics.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"
#include "game/match/scene_indices.hpp"
#include "game/opponents/ai_crowd_movement.hpp"
#include "game/publisher/qv_manager.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
// Arena view per orientation: a landscape screen shows more ground sideways, so the lens narrows
// and the rig tilts down a little more.
constexpr float kLandscapePitch = 48, kLandscapeFieldOfView = 25;
constexpr float kPortraitPitch = 45, kPortraitFieldOfView = 40;
}  // namespace

void UIFunctions::Awake() {
    ShowStartPanel();
    EnemyModes(true);
}

void UIFunctions::Start() {
    // The sequence reads what the crowds' own start-up sets (their units, the player's speed), so it
    // waits for the frame's updates when a crowd has not started yet: by then every start has run.
    const bool crowdsReady = std::all_of(
        _allCrowds.begin(), _allCrowds.end(),
        [](const eng::Ref<CrowdControl>& c) { return !c || !c->isActiveAndEnabled() || c->started(); });
    if (crowdsReady) StartSequence();
}

void UIFunctions::StartSequence() {
    _sequenceDone = true;
    // An empty authored slot would break the parallel lists the moment the board drops it.
    std::erase_if(_allCrowds, [](const eng::Ref<CrowdControl>& c) { return !c; });

    const int level = ReadLevel();
    QVManager::OnGameStarted(level);
    eng::Telemetry::Emit(kMatchStartEvent, {{"level", level}});
    _soundManager = SoundManager::Instance;
    RestoreUpgrades();
    eng::Haptics::Current().SetActive(IsVibrationOn());
    NameCrowds();
    PrepareRatingBoard();
    if (eng::GameObject* bar = _ratingBar.get()) bar->SetActive(false);
    RestoreMainName();
    UpdateRating();
}

void UIFunctions::Update() {
    if (!_sequenceDone) StartSequence();
    ApplyOrientation();
}

void UIFunctions::AfterPhysicsStep() {
    if (_sequenceDone && !_finishGame) UpdateRating();
}

void UIFunctions::ApplyOrientation() {
    const eng::Vec2 screen = eng::Input::screenSize();
    const bool landscape = screen.x > screen.y;
    if (eng::VirtualCamera* cam = _arenaCamera.get()) {
        cam->transform()->SetEulerAngles({landscape ? kLandscapePitch : kPortraitPitch, 0, 0});
        cam->fieldOfView = landscape ? kLandscapeFieldOfView : kPortraitFieldOfView;
    }
    SetActiveObjects(_finishGamePortret, !landscape);
    SetActiveObjects(_finishGameLandscape, landscape);
}

// ---- controls -------------------------------------------------------------------------------------

void UIFunctions::StartGame() {
    eng::Telemetry::Emit(kPlayEvent, {{"level", ReadLevel()}});
    EnemyModes(false);
    if (CrowdControl* main = _mainCrowd.get()) main->StartGame();
    ShowGamePanel();
}

void UIFunctions::PauseGame() { EnemyModes(true); }

void UIFunctions::RestartGame() {
    // A second tap while the screen closes would restart the closing or enter the city twice.
    if (_leaving) return;
    _leaving = true;
    if (!_winGame) {
        ReloadThroughLoadingScreen();
        return;
    }
    WriteInt(keys::kWinCount, Incremented(ReadNonNegative(keys::kWinCount)), true);
    EnterCity();
}

void UIFunctions::Vibrate() { eng::Haptics::Current().LightImpact(); }

void UIFunctions::ReloadThroughLoadingScreen() {
    if (SceneTransition* transition = _sceneUI.get())
        transition->FinishScene();
    else
        scene().LoadScene(kLoadingScene);
}

void UIFunctions::EnterCity() {
    CityTransition* city = _controlScenes.get();
    if (!city) {
        // No city in this build of the scene: the game goes on with a new arena, as after a loss.
        ReloadThroughLoadingScreen();
        return;
    }
    CrowdControl* main = _mainCrowd.get();
    city->CityScene(main ? main->unitCountMax : 0);
}

// ---- panels ---------------------------------------------------------------------------------------

void UIFunctions::SetActiveObjects(const std::vector<eng::Ref<eng::GameObject>>& objects, bool visible) {
    for (const auto& ref : objects)
        if (eng::GameObject* obj = ref.get()) obj->SetActive(visible);
}

void UIFunctions::ShowStartPanel() {
    SetActiveObjects(_mainSceneObjects, false);
    SetActiveObjects(_finishSceneObjects, false);
    SetActiveObjects(_mainMenuObjects, true);
}

void UIFunctions::ShowGamePanel() {
    SetActiveObjects(_finishSceneObjects, false);
    SetActiveObjects(_mainMenuObjects, false);
    SetActiveObjects(_mainSceneObjects, true);
}

void UIFunctions::ShowFinishPanel() {
    SetActiveObjects(_mainSceneObjects, false);
    SetActiveObjects(_mainMenuObjects, false);
    SetActiveObjects(_finishSceneObjects, true);
}

// ---- services -------------------------------------------------------------------------------------

void UIFunctions::EnemyModes(bool isStopped) {
    for (const auto& ref : _allCrowds) {
        CrowdControl* crowd = ref.get();
        if (!crowd) continue;
        if (AICrowdMovement* steering = crowd->GetComponent<AICrowdMovement>())
            steering->_isStopped = isStopped;
    }
}

void UIFunctions::PlaySound(SoundTypes type) {
    if (!_soundManager) _soundManager = SoundManager::Instance;
    if (SoundManager* sounds = _soundManager.get()) sounds->Play(type, VolumeLevels::Silent);
}

CoinManager* UIFunctions::Balance() const {
    if (CoinManager* coins = _coinManager.get()) return coins;
    return CoinManager::instance.get();
}

}  // namespace game
