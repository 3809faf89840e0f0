#include "content/scenes.hpp"

#include "content/loading/loading_scene.hpp"
#include "content/match/match_ui.hpp"
#include "content/sounds/clips.hpp"
#include "game/services/sound_manager.hpp"

namespace content {

namespace {
// The sound service lives across scene loads; a later copy removes itself.
void BuildSoundService(eng::Scene& scene, const GameSettings& settings) {
    auto* sound = scene.CreateObject("SoundManager")->AddComponent<game::SoundManager>();
    for (game::SoundTypes t : game::kAllSoundTypes)
        sound->units.push_back({t, std::string(game::SoundTypesName(t))});
    sound->sources = {{game::VolumeLevels::Medium, settings.medium}, {game::VolumeLevels::Silent, settings.silent}};
}
}  // namespace

void CreateSoundChannels(eng::AudioDevice& device, GameSettings& settings) {
    RegisterClips(device);
    settings.medium = device.CreateSource("Medium", kMediumVolume);
    settings.silent = device.CreateSource("Silent", kSilentVolume);
}

void RegisterScenes(eng::Scene& scene, const GameSettings& settings) {
    scene.RegisterScene(kLoadingScene, BuildLoadingScene);
    scene.RegisterScene(kGameScene, [settings](eng::Scene& s) {
        BuildSoundService(s, settings);
        Arena arena = BuildArena(s, settings.arena);
        MatchUiLinks links;
        links.canvas = arena.hud;
        links.player = arena.playerCrowd->GetComponent<game::CrowdControl>();
        for (eng::GameObject* ai : arena.aiCrowds) links.aiCrowds.push_back(ai->GetComponent<game::CrowdControl>());
        links.arenaCamera = arena.arenaCamera;
        links.aiScores = arena.aiScores;
        links.playOnly = arena.playOnly;
        links.sceneTransition = BuildSceneTransition(s);
        BuildMatchUi(s, links);
    });
}

}  // namespace content
