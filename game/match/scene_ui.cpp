/*
 * Runs the opening and closing as coroutines that set a start scale, tween the backdrop, wait out
 * the tween's length and then switch the backdrops.
 */
#include "game/match/scene_ui.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "game/match/scene_indices.hpp"

namespace game {

void SceneUI::StartScene() {
    eng::Log::Info("scene bashlady");
    StartCoroutine(Opening());
}

void SceneUI::FinishScene() {
    eng::Log::Info("scene tamalandy");
    StartCoroutine(Closing());
}

void SceneUI::Show(const eng::Ref<eng::GameObject>& obj, bool visible) {
    if (eng::GameObject* o = obj.get()) o->SetActive(visible);
}

void SceneUI::ScaleBackground(float scale) {
    if (eng::GameObject* bg = _background.get()) bg->transform()->SetLocalScale({scale, scale, scale});
}

eng::Task SceneUI::Opening() {
    Show(_finishBackground, true);
    Show(_background, true);
    Show(_finishBackground, false);
    // Set before the tween starts, so the backdrop grows from 50 to 2000 within 0.5 seconds.
    ScaleBackground(_scaleSecond);
    if (eng::GameObject* bg = _background.get())
        scene().tweens().Scale(bg->transform(), _scaleFirst, kOpenTime);
    co_await eng::Seconds(kOpenTime);
    Show(_background, false);
    Show(_finishBackground, false);
}

eng::Task SceneUI::Closing() {
    ScaleBackground(_scaleFirst);
    Show(_finishBackground, false);
    Show(_background, true);
    if (eng::GameObject* bg = _background.get())
        scene().tweens().Scale(bg->transform(), _scaleSecond, kCloseTime);
    // The wait runs even with no backdrop set, so the load still comes 0.9 seconds after the
    // closing starts.
    co_await eng::Seconds(kCloseTime);
    // Goes up before the load, since the backdrop has shrunk to 50 by now.
    Show(_finishBackground, true);
    scene().LoadScene(kLoadingScene);
}

}  // namespace game
