// The skin unlock reward screen of the game scene, on a canvas of its own above the HUD and the
// shop: a picture with a progress bar per skin after the default one, the progress text, the
// panel that offers a completed skin and the panel that leads on while it is not complete.
#pragma once

#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/match/ui_functions_links.hpp"
#include "game/skins/skins_opener.hpp"

namespace content {

/// What the reward builder made that others wire to (the city's end, the runner's bot).
struct RewardHandles {
    game::SkinsOpener* opener = nullptr;
    /// The reward screen (shown from CheckNewSkin on) and its two panels.
    eng::GameObject* skinPanel = nullptr;
    eng::GameObject* getSkinPanel = nullptr;
    eng::GameObject* nextScenePanel = nullptr;
    /// The controls: take the skin, decline it, and go on while it is not complete.
    eng::Button* getIt = nullptr;
    eng::Button* noThanks = nullptr;
    eng::Button* next = nullptr;
    /// The reward list's pictures; entry k is skin index k + 1.
    std::vector<eng::GameObject*> pictures;
    eng::Text* progressText = nullptr;
};

/// Builds the reward screen for the skins of content::Skins() after the default one. sceneUI closes
/// the scene (null: set handles.opener->_sceneUI before the scene starts); gameplayPanel is the UI
/// of play it hides; virtualCamera is the rig whose lens follows the screen's orientation (the
/// city's); either may be null.
RewardHandles BuildRewardScreen(eng::Scene& scene, game::SceneTransition* sceneUI,
                                eng::GameObject* gameplayPanel, eng::VirtualCamera* virtualCamera);

}  // namespace content
