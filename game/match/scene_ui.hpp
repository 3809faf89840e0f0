// The game scene's screen transition: a backdrop that opens the screen when the scene starts and
// closes it before the scene is loaded anew through the loading screen. The backdrop is scaled
// between a closed and an open size; a second, full backdrop covers the screen once it is closed.
#pragma once

#include "engine/scene/game_object.hpp"
#include "game/match/ui_functions_links.hpp"

namespace game {

class SceneUI : public SceneTransition {
public:
    /// Seconds the opening and the closing take.
    static constexpr float kOpenTime = 0.5f;
    static constexpr float kCloseTime = 0.9f;

    /// Opens the screen.
    void Start() override { StartScene(); }

    /// Logs "scene bashlady" and starts the opening: the backdrop grows from closed to open, then
    /// both backdrops hide.
    void StartScene();
    /// Logs "scene tamalandy" and starts the closing: the backdrop shrinks from open to closed, the
    /// full backdrop covers the screen and the loading screen is loaded.
    void FinishScene() override;

    float scaleFirst() const { return _scaleFirst; }
    float scaleSecond() const { return _scaleSecond; }

    // Authored: the backdrop that is scaled, and the one shown at the very end of the closing.
    eng::Ref<eng::GameObject> _background;
    eng::Ref<eng::GameObject> _finishBackground;

    THRONG_FIELDS(_background, _finishBackground)

private:
    eng::Task Opening();
    eng::Task Closing();
    static void Show(const eng::Ref<eng::GameObject>& obj, bool visible);
    void ScaleBackground(float scale);

    const float _scaleFirst = 2000;  // open
    const float _scaleSecond = 50;   // closed
};

}  // namespace game
