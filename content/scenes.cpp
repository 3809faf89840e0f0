#include "content/scenes.hpp"

#include "content/city/city.hpp"
#include "content/feel/control_clicks.hpp"
#include "content/feel/feel_content.hpp"
#include "content/loading/loading_scene.hpp"
#include "content/match/match_ui.hpp"
#include "content/skins_ui/reward_screen.hpp"
#include "content/skins_ui/skin_shop.hpp"
#include "content/sounds/clips.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/match/scene_indices.hpp"
#include "game/opponents/score_label_layout.hpp"
#include "game/services/sound_manager.hpp"

namespace content {

namespace {
// The sound service lives across scene loads; a later copy removes itself.
void BuildSoundService(eng::Scene& scene, const GameSettings& settings) {
    auto* sound = scene.CreateObject("SoundManager")->AddComponent<game::SoundManager>();
    for (game::SoundTypes t : game::kAllSoundTypes)
        sound->units.push_back({t, std::string(game::SoundTypesName(t))});
    sound->sources = {{game::VolumeLevels::Medium, settings.medium},
                      {game::VolumeLevels::Silent, settings.silent}};
}
}  // namespace

void CreateSoundChannels(eng::AudioDevice& device, GameSettings& settings) {
    RegisterClips(device);
    settings.medium = device.CreateSource("Medium", kMediumVolume);
    settings.silent = device.CreateSource("Silent", kSilentVolume);
    // On a channel the sound switch mutes, like every effect.
    device.PlayLoop(settings.silent, kAmbienceClip, kAmbienceVolume);
}

void RegisterScenes(eng::Scene& scene, const GameSettings& settings) {
    scene.RegisterScene(game::kLoadingScene, BuildLoadingScene);
    scene.RegisterScene(game::kGameScene, [settings](eng::Scene& s) {
        BuildSoundService(s, settings);
        Arena arena = BuildArena(s, settings.arena);
        BuildFeelEffects(s, arena);
        MatchUiLinks links;
        links.canvas = arena.hud;
        links.player = arena.playerCrowd->GetComponent<game::CrowdControl>();
        for (eng::GameObject* ai : arena.aiCrowds)
            links.aiCrowds.push_back(ai->GetComponent<game::CrowdControl>());
        links.arenaCamera = arena.arenaCamera;
        links.aiScores = arena.aiScores;
        links.playOnly.assign(arena.playOnly.begin(), arena.playOnly.end());
        links.untilFinish.assign(arena.untilFinish.begin(), arena.untilFinish.end());
        game::SceneTransition* transition = BuildSceneTransition(s);
        links.sceneTransition = transition;
        MatchUi match = BuildMatchUi(s, links);
        // The board's rows are HUD panels the AI crowds' labels keep clear of too.
        if (auto* layout = arena.aiScores->GetComponent<game::ScoreLabelLayout>())
            for (auto& row : match.controller->_ratingBars)
                if (row) layout->_panels.emplace_back(row->GetComponent<eng::RectTransform>());
        BuildSkinShop(s, match.startPanel->transform(), arena.unitTemplates, arena.playerCrowd, match.mainUi);
        // So are the start panel's controls while it shows: a rival out of view is pinned at the screen's
        // edge, where the play button and the upgrades stand.
        if (auto* layout = arena.aiScores->GetComponent<game::ScoreLabelLayout>())
            for (eng::Transform* control : match.startPanel->transform()->children())
                if (auto* rect = control->GetComponent<eng::RectTransform>())
                    layout->_panels.emplace_back(rect);

        // After a win the crowd becomes the giant in the city beside the arena.
        CitySettings city;
        city.playerUnits = links.player->_playerParent->transform();
        city.food = arena.food;
        city.cameraRig = arena.cameraRig->transform();
        city.hud = arena.hud->AddComponent<eng::CanvasGroup>();
        for (auto& row : match.controller->_ratingBars)
            if (row) city.ratingBars.push_back(row->transform());
        city.arenaRoot = arena.root;
        city.camera = arena.camera;
        city.sceneTransition = transition;
        CityHandles built = BuildCity(s, city);
        match.controller->_controlScenes = built.controlScenes;

        // Once the giant has landed, its continue leads to the skin reward, which closes the scene.
        RewardHandles reward = BuildRewardScreen(s, transition, built.hud, built.camera);
        built.continueButton->onClick.RemoveAllListeners();
        built.continueButton->onClick.AddListener([opener = eng::Ref<game::SkinsOpener>(reward.opener)] {
            if (opener) opener->CheckNewSkin();
        });
        GiveEveryControlItsClick(s);
    });
}

}  // namespace content
