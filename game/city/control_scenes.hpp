// The switch from a won arena to the city, one timed sequence of a few seconds: the HUD's rating bars
// and the HUD fade, every unit of the player's crowd gives up a small body that flies into the crowd's
// centre, the giant shows up small there in the player's skin with the crowd's count as its score and
// grows while the view glides to the city camera's place, and finally the arena goes and the city comes.
//
// The component's own object must stay active through it (it sits outside the arena and the city): the
// giant and the flying bodies are held under it while the city is still switched off.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/match/ui_functions_links.hpp"

namespace game {

class ControlScenes : public CityTransition {
public:
    /// HUD bars shrink one after another, then the HUD fades; each step lasts this long.
    static constexpr float kBarTime = 0.1f, kFadeTime = 0.1f;
    /// The arena's food shrinks away in this long.
    static constexpr float kFoodShrinkTime = 0.1f;
    /// Flying bodies cover this many world units per second.
    static constexpr float kFlightSpeed = 10;
    /// The giant appears this small, this high above the ground.
    static constexpr float kStartScale = 0.3f, kStartHeight = 0.5f;
    /// The city camera's follow offset, which the view's glide ends on, and its pitch.
    static constexpr eng::Vec3 kCameraOffset{0, 94.429f, -79.95472f};
    static constexpr float kCameraPitch = 42.84f;
    /// A body burst plays for every so many bodies, a haptic pulse for every so many.
    static constexpr int kBurstEvery = 5, kPulseEvery = 15;
    /// Copies of the skin's particle template made for the bursts.
    static constexpr int kBurstCopies = 3;
    /// Telemetry event.
    static constexpr const char* kCityStartEvent = "city_start";

    /// Starts the transition with unitCount as the giant's score; later calls do nothing.
    void CityScene(int unitCount) override;
    /// The transition itself.
    eng::Task SetCityScene(int unitCount);
    /// Mean world position of the active children of cellParent; childCount gets how many.
    eng::Vec3 AvaragePos(int& childCount) const;
    /// One flying body: to pos in wTime seconds, then the burst (if any), then gone.
    eng::Task CellMove(eng::Ref<eng::Transform> t, eng::Vec3 pos, float wTime,
                       eng::Ref<eng::ParticleSystem> part);

    bool cityIsSetUp() const { return _cityIsSetUp; }
    /// The skin index the last transition used.
    int skinIndex() const { return _skinIndex; }

    // ---- authored ----
    /// Per skin index: the giant's pay-in burst template, also copied for the gathering bursts.
    std::vector<eng::Ref<eng::ParticleSystem>> _allParticlesForSkins;
    /// Receives the burst copies made during the transition.
    std::vector<eng::Ref<eng::ParticleSystem>> _particles;
    /// Per skin index: the giant's body material.
    std::vector<eng::Material> _allSkinMaterials;
    /// Per skin index: the template of the giant's cell.
    std::vector<eng::Ref<eng::GameObject>> _allCellSkins;
    eng::Ref<eng::MeshRenderer> _characterRenderer;
    /// Its children are the head decorations, named with their skin index in decimal.
    eng::Ref<eng::Transform> _headSkinParent;
    /// The HUD's rating bars, in board order.
    std::vector<eng::Ref<eng::Transform>> _ratingBars;
    /// Root of the city, inactive during the arena phase.
    eng::Ref<eng::GameObject> _cityScene;
    /// Root of the arena.
    eng::Ref<eng::GameObject> _mainScene;
    /// The giant's uniform scale once it has grown.
    float _maxCharacterSize = 4;
    /// The giant's object, carrying CharacterControl.
    eng::Ref<eng::GameObject> _mainCharacter;
    eng::Ref<eng::CharacterController> _characterController;
    /// The player's roster node: its active children are the units that fly (each one's second child).
    eng::Ref<eng::Transform> cellParent;
    /// Its children are the arena's food items.
    eng::Ref<eng::Transform> _eatParent;
    /// The arena camera rig's node, which glides to the city camera's place.
    eng::Ref<eng::Transform> _cameraPoint;
    /// The city's virtual camera.
    eng::Ref<eng::VirtualCamera> _charCamera;
    /// The arena HUD.
    eng::Ref<eng::CanvasGroup> _mainUIParent;

    THRONG_FIELDS(_allParticlesForSkins, _allSkinMaterials, _allCellSkins, _characterRenderer,
                  _headSkinParent, _ratingBars, _cityScene, _mainScene, _maxCharacterSize, _mainCharacter,
                  _characterController, cellParent, _eatParent, _cameraPoint, _charCamera, _mainUIParent)

private:
    /// The selected skin's index: "CurrentIndex", 0 when negative or absent (or not authored here).
    int SelectedSkin() const;

    bool _cityIsSetUp = false;
    int _skinIndex = 0;
};

}  // namespace game
