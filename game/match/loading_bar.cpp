#include "game/match/loading_bar.hpp"

#include "game/match/scene_indices.hpp"

namespace game {

void LoadingBar::Start() {
    opeartion = scene().LoadSceneAsync(kGameScene);
    opeartion->allowSceneActivation = false;
    StartCoroutine(Hold());
}

eng::Task LoadingBar::Hold() {
    co_await eng::Seconds(kHoldTime);
    // The scene replaces the loading screen as soon as its loading has finished.
    opeartion->allowSceneActivation = true;
}

}  // namespace game
