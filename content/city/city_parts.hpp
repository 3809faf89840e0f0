// The pieces the city builder puts together: people (giant, inhabitants, cells, bursts), labels and the
// city's screen UI. Only city.cpp uses them.
#pragma once

#include <string>
#include <vector>

#include "content/skins.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/particle_system.hpp"
#include "game/city/ai_character_control.hpp"
#include "game/city/character_control.hpp"

namespace content::city {

/// A child (or root) object drawing mesh in color at a local pose.
eng::MeshRenderer* AddMesh(eng::Scene& scene, eng::Transform* parent, const std::string& name,
                           const std::string& mesh, eng::Color color, eng::Vec3 position = {},
                           eng::Vec3 scale = eng::Vec3::one());

// ---- people (city_people.cpp) ----

/// The giant, its body and the node of its per-skin head decorations (named "0", "1", ...).
struct Giant {
    game::CharacterControl* control = nullptr;
    eng::MeshRenderer* body = nullptr;
    eng::Transform* heads = nullptr;
    eng::RectTransform* countBack = nullptr;  // the backing of its count, over its head
};
/// The giant standing at `at` under parent, tag "Character", with a capsule controller, an animated
/// person body, the head decorations of every skin (inactive) and its score label.
Giant BuildGiant(eng::Scene& scene, eng::Transform* parent, eng::Vec3 at);
/// The template of the giant's cell in skin: a unit of the crowd, tag "CharacterCell".
eng::GameObject* BuildCellTemplate(eng::Scene& scene, const Skin& skin);
/// The template of the skin's burst: a spray of its body colour, played when asked.
eng::ParticleSystem* BuildBurstTemplate(eng::Scene& scene, const Skin& skin);
/// An inhabitant walking route (world points) with legTime seconds per leg, in its own colour.
game::AICharacterControl* BuildInhabitant(eng::Scene& scene, eng::Transform* parent, const std::string& name,
                                          const std::vector<eng::Vec3>& route, float legTime);
/// Distinct colours for the inhabitants, at least count of them.
std::vector<eng::Material> InhabitantMaterials(int count);

// ---- labels and screen UI (city_ui.cpp) ----

/// A world-space label node under parent at a local pose: a dark rounded backing of size and a centred
/// text of fontSize; it faces the city camera when it is not turned.
struct WorldLabel {
    eng::Transform* node = nullptr;
    eng::Text* text = nullptr;
    eng::RectTransform* back = nullptr;
};
WorldLabel BuildWorldLabel(eng::Scene& scene, eng::Transform* parent, const std::string& name,
                           eng::Vec3 position, eng::Vec2 size, float fontSize);
/// A plot's label: "received/price", a progress bar and "N%".
struct PlotLabel {
    eng::RectTransform* back = nullptr;
    eng::Text* received = nullptr;
    eng::Text* percent = nullptr;
    eng::Image* progress = nullptr;
};
PlotLabel BuildPlotLabel(eng::Scene& scene, eng::Transform* parent, eng::Vec3 position);

/// The city's screen-space canvas: its own joystick, the ramp's arrow and the next-scene panel.
struct CityHud {
    eng::GameObject* root = nullptr;
    eng::Joystick* joystick = nullptr;
    eng::RectTransform* rampArrow = nullptr;
    eng::GameObject* nextScene = nullptr;
    eng::Button* continueButton = nullptr;
};
CityHud BuildCityHud(eng::Scene& scene, eng::Transform* parent);

}  // namespace content::city
