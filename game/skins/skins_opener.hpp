// The skin unlock reward at the end of a city phase: the next skin of the reward list that the
// player does not own grows in and its progress bar fills by a fixed share (a third for the first
// two entries, a quarter for the others), saved per skin. A full bar offers the skin (take it or
// decline it); otherwise the player goes on. Every way out closes the scene for the next game.
//
// It also sets the field of view of a virtual camera every frame by the screen's orientation.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/match/ui_functions_links.hpp"

namespace game {

class SkinsOpener : public eng::Component {
public:
    /// Telemetry event of a reward visit: the skin, its progress and the result ("progress" when
    /// the bar is not full yet, "taken", "declined").
    static constexpr const char* kRewardEvent = "reward";
    /// Field of view for a screen wider than high, and for any other.
    static constexpr float kLandscapeFieldOfView = 28;
    static constexpr float kPortraitFieldOfView = 40;

    /// Hides the reward screen and its panels and shows the UI of play.
    void Start() override;
    /// The S key opens the reward (a development aid); the camera's lens follows the orientation.
    void Update() override;

    /// The end of a city phase: opens the reward for the first skin of the list not owned, or
    /// closes the scene when every one is owned. Acts once per scene.
    void CheckNewSkin();

    // ---- controls (wired in the scene); each closes the scene, and only the first one used acts ----
    /// Takes the completed skin: owned and selected.
    void GetIt();
    /// Leaves the completed skin; it is offered again after the next city phase.
    void NoThanks();

    /// Fill step of a reward-list entry: 0.34 for the first two, 0.26 for the others.
    static float MaxFill(int entry) { return entry < 2 ? 0.34f : 0.26f; }
    /// The entry whose bar is full in this visit, -1 while none.
    int skinIndex() const { return _skinIndex; }

    // ---- authored ----
    eng::Ref<SceneTransition> _sceneUI;
    /// Offers the completed skin (controls for GetIt and NoThanks); has a canvas group.
    eng::Ref<eng::GameObject> _getSkinPanel;
    /// Shown when the bar is not full; its control leads on to the next game. Has a canvas group.
    eng::Ref<eng::GameObject> _nextScenePanel;
    eng::Ref<eng::VirtualCamera> _virtualCamera;
    /// The reward screen with the pictures and the progress text.
    eng::Ref<eng::GameObject> _skinPanel;
    /// The UI of play, hidden when the reward screen opens.
    eng::Ref<eng::GameObject> _gameplayPanel;
    /// One picture per entry; the image on its last child is the progress bar (fill amount).
    std::vector<eng::Ref<eng::GameObject>> _allSkins;
    eng::Ref<eng::Text> _progressText;
    /// The ownership key of each entry (as many as _allSkins).
    std::vector<std::string> _skinNamesToSave;
    /// The skin index of each entry.
    std::vector<int> _skinIndexesToSave;

    THRONG_FIELDS(_sceneUI, _getSkinPanel, _nextScenePanel, _virtualCamera, _skinPanel, _gameplayPanel,
                  _allSkins, _progressText, _skinNamesToSave, _skinIndexesToSave)

private:
    /// Opening, fill and the panel for entry skinIndex, whose stored progress is oldProgress.
    eng::Task Reward(int skinIndex, int oldProgress);
    eng::Task SkinScaleEffect(eng::Ref<eng::Transform> t);
    void ShowEffect(eng::CanvasGroup* cv, float wTime);
    /// Shows panel fading in and starts the picture's breathing.
    void ShowPanel(const eng::Ref<eng::GameObject>& panel, eng::Transform* picture);
    void ShowProgress(int percent);
    /// Emits the reward event for the entry shown in this visit, with its stored progress.
    void Report(const char* result) const;
    void Leave();

    int _skinIndex = -1;
    int _shownEntry = -1;   // the entry the reward screen shows in this visit
    bool _opened = false;   // CheckNewSkin has acted in this scene
    bool _leaving = false;  // a control has closed the scene
};

}  // namespace game
