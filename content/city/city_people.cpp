/*
 * Assembles the city's people from shared person meshes: the giant, the crowd cell and its burst,
 * and the inhabitants. Each builder makes a root object carrying the collider or controller and
 * the game component, hangs an animated child under it for the look, then fills the component's
 * fields with pointers to those parts. AddMesh makes every drawn piece, and sizes and speeds come
 * mostly from city_tuning.hpp. Cells and bursts are made as templates, while the giant and
 * inhabitants are placed in the scene directly.
 */
#include <cmath>
#include <string>

#include "content/city/city_parts.hpp"
#include "content/city/city_tuning.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/view/animator.hpp"
#include "game/city/cell_parts.hpp"

namespace content::city {

using namespace eng;

namespace {
// One head colour for giant, cells and inhabitants alike; skins change only the body and
// accessory.
const Color kSkinTone = Color::Rgb(255, 214, 170);
// Person meshes stand 1.41 tall; labels float just above their head.
constexpr float kPersonHeight = 1.41f;
}  // namespace

// The material takes the mesh's name, so pieces sharing a mesh share a material name unless the
// caller renames it through the returned renderer.
MeshRenderer* AddMesh(Scene& scene, Transform* parent, const std::string& name, const std::string& mesh,
                      Color color, Vec3 position, Vec3 scale) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.name = mesh;
    r->material.color = color;
    return r;
}

Giant BuildGiant(Scene& scene, Transform* parent, Vec3 at) {
    Giant giant;
    GameObject* g = scene.CreateObject("Giant", parent);
    g->tag = game::CharacterControl::kTag;
    g->transform()->SetPosition(at);
    // Everything below is in local units and grows by this scale: the 3.6 tall capsule comes to
    // 14.4 in the world.
    g->transform()->SetLocalScale({kGiantSize, kGiantSize, kGiantSize});
    auto* controller = g->AddComponent<CharacterController>();
    controller->SetRadius(kGiantRadius);
    controller->SetHeight(kGiantHeight);
    // Half the height up, so the capsule's bottom sits at the object's origin, at the feet.
    controller->SetCenter({0, kGiantHeight / 2, 0});

    // The body the animator moves: a big person whose look the transition picks by skin.
    GameObject* model = scene.CreateObject("Model", g->transform());
    model->transform()->SetLocalScale({kGiantModelScale, kGiantModelScale, kGiantModelScale});
    auto* anim = model->AddComponent<Animator>();
    anim->controller = "giant";
    // Starts in the first skin's colour, so the skin list must not be empty.
    giant.body = AddMesh(scene, model->transform(), "Body", "person_body", Skins()[0].body);
    // Replaces the name AddMesh gave, setting the giant's material apart from the other people's
    // person_body; the mesh stays the same.
    giant.body->material.name = "giant_body";
    AddMesh(scene, model->transform(), "Head", "person_head", kSkinTone);
    giant.heads = scene.CreateObject("Heads", model->transform())->transform();
    // The child's name is the skin's index, so the order of Skins() decides which decoration
    // belongs to which skin. All start hidden, the first skin's included.
    for (size_t k = 0; k < Skins().size(); ++k) {
        const Skin& skin = Skins()[k];
        MeshRenderer* piece = AddMesh(scene, giant.heads, std::to_string(k), skin.accessory, skin.accent);
        piece->gameObject()->SetActive(false);
    }

    // Hung on the root rather than on Model, so the body's animation doesn't move it. Its height
    // is 1.41 * 2.6 + 1.1 = 4.77 local, about 19 in the world at scale 4.
    const WorldLabel label =
        BuildWorldLabel(scene, g->transform(), "ScoreBack", {0, kPersonHeight * kGiantModelScale + 1.1f, 0},
                        {1.8f, 0.8f}, 0.55f);
    label.node->SetLocalScale({1.5f, 1.5f, 1.5f});

    auto* cc = g->AddComponent<game::CharacterControl>();
    giant.countBack = label.back;
    cc->_scoreText = label.text;
    cc->_scoreBack = label.node;
    cc->_animator = anim;
    cc->_characterController = controller;
    cc->_speed = kGiantSpeed;
    cc->_rotationSpeed = kGiantTurnRate;
    giant.control = cc;
    return giant;
}

GameObject* BuildCellTemplate(Scene& scene, const Skin& skin) {
    GameObject* cell = scene.CreateTemplate("Cell_" + skin.name);
    cell->tag = game::CellMovement::kTag;
    cell->transform()->SetLocalScale({kCellScale, kCellScale, kCellScale});
    auto* controller = cell->AddComponent<CharacterController>();
    controller->SetRadius(0.4f);
    controller->SetHeight(1.4f);
    // Half of 1.4, which keeps the feet at the origin as on the giant.
    controller->SetCenter({0, 0.7f, 0});

    // Action carries the animated look alone; the marker is its sibling, so the walk animation
    // doesn't shake it.
    GameObject* action = scene.CreateObject("Action", cell->transform());
    action->AddComponent<Animator>()->controller = "walk";
    AddMesh(scene, action->transform(), "Body", "person_body", skin.body);
    AddMesh(scene, action->transform(), "Head", "person_head", kSkinTone);
    AddMesh(scene, action->transform(), "Accessory", skin.accessory, skin.accent);

    // A small marker above the cell in the skin's colour, turned to the view like the giant's label.
    GameObject* marker = scene.CreateObject("Marker", cell->transform());
    marker->transform()->SetLocalPosition({0, kPersonHeight + 0.5f, 0});
    // The dot is a head mesh at 0.4 scale. Lowering it by 1.17 * 0.4 = 0.468 brings the mesh's
    // point at height 1.17 onto the marker's node, so the dot turns about that point instead of
    // swinging round it.
    AddMesh(scene, marker->transform(), "Dot", "person_head", skin.body, {0, -1.17f * 0.4f, 0},
            {0.4f, 0.4f, 0.4f});

    game::CellMovement* mover = game::AddCellMovement(cell, {action, marker->transform(), controller});
    mover->_speed = kCellSpeed;
    mover->_rotationSpeed = kCellTurnRate;
    mover->_lookAngle = 0;  // our people face +z
    return cell;
}

ParticleSystem* BuildBurstTemplate(Scene& scene, const Skin& skin) {
    GameObject* o = scene.CreateTemplate("Burst_" + skin.name);
    // The emission cone opens about +z: turned to spray upwards.
    o->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.3f;
    // No steady stream: the 24 particles of the burst are all that one play emits.
    ps->emissionRate = 0;
    ps->burstCount = 24;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 14;
    ps->startSize = 1.2f;
    ps->startColor = skin.body;
    ps->gravityModifier = 1.5f;
    ps->coneAngle = 55;
    return ps;
}

game::AICharacterControl* BuildInhabitant(Scene& scene, Transform* parent, const std::string& name,
                                          const std::vector<Vec3>& route, float legTime) {
    // The points hang beside the walker, not under it; as its children they would move along with
    // it and the route would never be reached.
    GameObject* routeNode = scene.CreateObject(name + " route", parent);
    std::vector<Ref<Transform>> points;
    for (size_t i = 0; i < route.size(); ++i) {
        Transform* p = scene.CreateObject("Point" + std::to_string(i), routeNode->transform())->transform();
        p->SetPosition(route[i]);
        points.emplace_back(p);
    }

    GameObject* o = scene.CreateObject(name, parent);
    // An empty route puts the inhabitant at the world origin with no points to walk.
    o->transform()->SetPosition(route.empty() ? Vec3{} : route.front());
    o->transform()->SetLocalScale({kInhabitantScale, kInhabitantScale, kInhabitantScale});
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->SetIsTrigger(true);
    // In local units: 0.9 at scale 2.5 reaches 2.25 in the world.
    trigger->SetRadius(kInhabitantTrigger);
    trigger->SetCenter({0, 0.7f, 0});
    GameObject* model = scene.CreateObject("Model", o->transform());
    auto* anim = model->AddComponent<Animator>();
    anim->controller = "inhabitant";
    // White until a colour is set; the renderer is handed to the control below as _renderer.
    MeshRenderer* body = AddMesh(scene, model->transform(), "Body", "person_body", Color::white());
    AddMesh(scene, model->transform(), "Head", "person_head", kSkinTone);
    const WorldLabel label =
        BuildWorldLabel(scene, o->transform(), "ScoreBack", {0, kPersonHeight + 0.7f, 0}, {0.9f, 0.7f}, 0.5f);

    auto* ai = o->AddComponent<game::AICharacterControl>();
    ai->_points = points;
    ai->_animator = anim;
    ai->_renderer = body;
    ai->_scoreBack = label.node;
    ai->_scoreText = label.text;
    ai->_rotationTime = kTurnTime;
    ai->_pointDestinationTime = legTime;
    return ai;
}

// Each colour is worked out from its index alone, so the same index gives the same colour whatever
// the count. A count of zero or less gives an empty list.
std::vector<Material> InhabitantMaterials(int count) {
    // Hues around the wheel, two lightness bands, so neighbours differ clearly.
    std::vector<Material> out;
    for (int i = 0; i < count; ++i) {
        // Stepping by the golden ratio's fraction spreads hues evenly for any count. Index 1 gives
        // 0.618 * 6 = 3.71, in the fourth of six sectors.
        const float hue = std::fmod(i * 0.618034f, 1.0f) * 6.0f;
        const float light = i % 2 ? 0.85f : 0.6f;
        // The channel that rises or falls within a sector: for hue 3.71 it is 1 - |1.71 - 1| =
        // 0.29.
        const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
        const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
        const float* c = rgb[static_cast<int>(hue) % 6];
        Material m;
        m.name = "inhabitant_" + std::to_string(i);
        // Channels run from 0.2 to 0.88, never fully dark or saturated. Index 1 has light 0.85 and
        // comes out near (0.2, 0.4, 0.88), a blue.
        m.color = Color(0.2f + c[0] * light * 0.8f, 0.2f + c[1] * light * 0.8f, 0.2f + c[2] * light * 0.8f);
        out.push_back(m);
    }
    return out;
}

}  // namespace content::city
