// The pieces the arena-to-city transition works with, and the one function that wires them into it:
// the game's city builder and the tests' transition scene both go through WireControlScenes.
#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/city/character_control.hpp"

namespace game {

class ControlScenes;

/// The arena's side of the transition. Each may be empty: what is missing is left out of it.
struct ControlScenesLinks {
    /// The player's roster node (tag "MainUnits"): its units fly to the giant.
    eng::Ref<eng::Transform> playerUnits;
    /// The node whose children are the food items; those in play shrink away.
    eng::Ref<eng::Transform> food;
    /// The arena camera rig's node; it glides to where the city camera takes over.
    eng::Ref<eng::Transform> cameraRig;
    /// A canvas group over the arena HUD: it fades, then goes.
    eng::Ref<eng::CanvasGroup> hud;
    /// The HUD's rating bars in board order; they shrink one by one first.
    std::vector<eng::Ref<eng::Transform>> ratingBars;
    /// One root over everything of the arena: switched off.
    eng::Ref<eng::GameObject> arenaRoot;
};

/// What the giant becomes in one skin: its body's material, the template of its cell and the burst
/// played when it pays in.
struct GiantSkin {
    eng::Material body;
    eng::Ref<eng::GameObject> cell;
    eng::Ref<eng::ParticleSystem> burst;
};

/// The city's side, as the city builder made it.
struct ControlScenesParts {
    /// The city's root, inactive until the switch.
    eng::Ref<eng::GameObject> city;
    /// The giant, its body and the node of its head decorations (named with their skin index).
    eng::Ref<CharacterControl> giant;
    eng::Ref<eng::MeshRenderer> body;
    eng::Ref<eng::Transform> heads;
    /// By skin index.
    std::vector<GiantSkin> skins;
    /// The giant's uniform scale once it has grown.
    float giantSize = 4;
    /// The city's virtual camera.
    eng::Ref<eng::VirtualCamera> camera;
};

/// Sets the transition's authored fields from links and parts.
void WireControlScenes(ControlScenes& control, const ControlScenesLinks& links,
                       const ControlScenesParts& parts);

}  // namespace game
