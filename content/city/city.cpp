#include "content/city/city.hpp"

#include <algorithm>
#include <iterator>
#include <string>

#include "content/city/city_layout.hpp"
#include "content/city/city_parts.hpp"
#include "content/city/city_tuning.hpp"
#include "content/skins.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/city/plot_label_clearance.hpp"
#include "game/match/scene_indices.hpp"
#include "game/opponents/target_pointer.hpp"

namespace content {

using namespace eng;
using namespace content::city;

namespace {

const Color kAsphalt = Color::Rgb(96, 102, 112);
const Color kPavement = Color::Rgb(186, 188, 194);
const Color kWallColor = Color::Rgb(236, 232, 220);

const Color kLawn = Color::Rgb(150, 200, 120);
// Buildings are solid far above their roofs: a giant that appears inside one is pushed out sideways
// into the street, never up onto the roof.
constexpr float kSolidHeight = 60;

// A wall: the unit cube "wall" mesh, solid.
GameObject* Wall(Scene& scene, Transform* parent, const std::string& name, Vec3 centre, Vec3 size) {
    MeshRenderer* r = AddMesh(scene, parent, name, "wall", kWallColor, centre, size);
    r->gameObject()->AddComponent<BoxCollider>();
    return r->gameObject();
}

// Flat ground: a thin slab of the unit cube whose top lies at height top.
void Slab(Scene& scene, Transform* parent, const std::string& name, Color color, float x0, float z0, float x1,
          float z1, float top) {
    constexpr float kThickness = 0.1f;
    AddMesh(scene, parent, name, "wall", color, {(x0 + x1) / 2, top - kThickness / 2, (z0 + z1) / 2},
            {x1 - x0, kThickness, z1 - z0});
}

// The building meshes stand on a unit footprint: the walls' extent and the height of each at scale 1.
struct BuildingMesh {
    const char* mesh;
    float width, depth, height;
};
constexpr BuildingMesh kShop{"shop", 0.95f, 0.8f, 0.65f};
constexpr BuildingMesh kHouse{"house", 0.9f, 0.9f, 1.15f};
constexpr BuildingMesh kTower{"tower", 0.8f, 0.8f, 2.5f};
const BuildingMesh& MeshFor(float height) { return height <= 6.5f ? kShop : height < 14 ? kHouse : kTower; }

// A solid building filling footprint f: the mesh for its height, stretched so that its walls meet the
// footprint, with a box over the walls.
GameObject* Building(Scene& scene, Transform* parent, const std::string& name, const Footprint& f) {
    const BuildingMesh& m = MeshFor(f.height);
    const Vec3 centre{(f.x0 + f.x1) / 2, 0, (f.z0 + f.z1) / 2};
    const Vec3 scale{(f.x1 - f.x0) / m.width, f.height / m.height, (f.z1 - f.z0) / m.depth};
    MeshRenderer* r = AddMesh(scene, parent, name, m.mesh, f.color, centre, scale);
    auto* box = r->gameObject()->AddComponent<BoxCollider>();
    const float solid = std::max(m.height, kSolidHeight / scale.y);
    box->SetSize({m.width, solid, m.depth});
    box->SetCenter({0, solid / 2, 0});
    return r->gameObject();
}

void BuildGround(Scene& scene, Transform* root) {
    // The fields and their trees are one mesh: a renderer each would be a hundred more objects.
    AddMesh(scene, root, "Fields", "fields", Color::white(), {}, Vec3::one());
    const float t = kWallThickness;
    Slab(scene, root, "Ground", kAsphalt, kWest - t, kSouth - t, kEast + t, kNorth + t, kAsphaltTop);
    for (const Footprint& b : Blocks()) {
        Slab(scene, root, "Pavement", kPavement, b.x0 - 3, b.z0 - 3, b.x1 + 3, b.z1 + 3, kPavementTop);
        // The old town's blocks are gardens round their houses.
        if (b.x1 < kNewTownColumns[0]) Slab(scene, root, "Garden", kLawn, b.x0, b.z0, b.x1, b.z1, kGardenTop);
    }
    int i = 0;
    for (const Vec3& at : Trees())
        AddMesh(scene, root, "Tree" + std::to_string(i++), "tree", Color::white(), at,
                {kTreeScale, kTreeScale, kTreeScale});
}

void BuildWalls(Scene& scene, Transform* root) {
    const float t = kWallThickness, h = kWallHeight;
    const float midX = (kWest + kEast) / 2, spanX = kEast - kWest + 2 * t, spanZ = kNorth - kSouth;
    struct WallPiece {
        Vec3 centre, size;
    };
    const float px0 = kFinishPad.x - kFinishPadSize / 2, px1 = kFinishPad.x + kFinishPadSize / 2;
    const float pz0 = kFinishPad.z - kFinishPadSize / 2, pz1 = kFinishPad.z + kFinishPadSize / 2;
    const WallPiece walls[] = {
        {{midX, h / 2, kNorth + t / 2}, {spanX, h, t}},
        {{midX, h / 2, kSouth - t / 2}, {spanX, h, t}},
        {{kWest - t / 2, h / 2, 0}, {t, h, spanZ}},
        {{kEast + t / 2, h / 2, 0}, {t, h, spanZ}},
        // The finish pad's own fence: the giant lands inside and stays there.
        {{kFinishPad.x, h / 2, pz1 + t / 2}, {kFinishPadSize + 2 * t, h, t}},
        {{kFinishPad.x, h / 2, pz0 - t / 2}, {kFinishPadSize + 2 * t, h, t}},
        {{px0 - t / 2, h / 2, kFinishPad.z}, {t, h, kFinishPadSize}},
        {{px1 + t / 2, h / 2, kFinishPad.z}, {t, h, kFinishPadSize}},
    };
    int i = 0;
    for (const WallPiece& w : walls) Wall(scene, root, "Wall" + std::to_string(i++), w.centre, w.size);
}

void BuildBlocks(Scene& scene, Transform* root) {
    Transform* holder = scene.CreateObject("Buildings", root)->transform();
    int k = 0;
    for (const Footprint& f : Houses()) Building(scene, holder, "Building " + std::to_string(k++), f);
}

// The zone lies in the street beside the building, clear of the block's pavement.
Vec3 ZoneCentre(const PlotPlan& p) {
    const Footprint& f = p.building;
    const float out = kPlotZoneSize / 2 + 4;
    switch (p.side) {
        case 'N':
            return {(f.x0 + f.x1) / 2, 0, f.z1 + out};
        case 'S':
            return {(f.x0 + f.x1) / 2, 0, f.z0 - out};
        default:
            return {f.x0 - out, 0, (f.z0 + f.z1) / 2};
    }
}

game::BuildingControl* BuildPlot(Scene& scene, Transform* root, Transform* buildings, const PlotPlan& p,
                                 game::PlotLabelClearance& clearance) {
    // The building stands outside the plot's parent, so hiding the plot leaves it.
    GameObject* building = Building(scene, buildings, std::string(p.key) + " building", p.building);
    building->SetActive(false);

    GameObject* parent = scene.CreateObject(p.key, root);
    parent->transform()->SetPosition(ZoneCentre(p));
    GameObject* zone = scene.CreateObject("Zone", parent->transform());
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({kPlotZoneSize, 8, kPlotZoneSize});
    trigger->SetCenter({0, 4, 0});
    AddMesh(scene, parent->transform(), "Pad", "plot", p.building.color, {0, kPlotPadBase, 0},
            {kPlotZoneSize, 1, kPlotZoneSize});
    // Over the plot's far edge, so the giant standing in the plot keeps its own count clear of it.
    const PlotLabel label =
        BuildPlotLabel(scene, parent->transform(), {0, kPlotLabelHeight, kPlotZoneSize / 2 + 9});
    clearance._labels.emplace_back(label.back);

    auto* plot = zone->AddComponent<game::BuildingControl>();
    plot->_buildingCost = p.price;
    plot->_building = building;
    plot->_buyPlaceText = label.received;
    plot->_buildinProcentText = label.percent;
    plot->_buildinProgressImage = label.progress;
    return plot;
}

game::CityAIControl* BuildInhabitants(Scene& scene, Transform* root, GameObject* giant) {
    GameObject* holder = scene.CreateObject("Inhabitants", root);
    auto* city = holder->AddComponent<game::CityAIControl>();
    int n = 0;
    auto add = [&](const std::vector<Vec3>& route) {
        const float leg = kLegTimes[n % std::size(kLegTimes)];
        city->_allUnits.emplace_back(
            BuildInhabitant(scene, holder->transform(), "Inhabitant " + std::to_string(n), route, leg));
        ++n;
    };
    for (const std::vector<Vec3>& route : InhabitantRoutes()) add(route);
    city->_allSkins = InhabitantMaterials(n);
    city->_mainCharacter = giant;
    return city;
}

ParticleSystem* BuildFinish(Scene& scene, Transform* root, Transform*& finishPoint) {
    Slab(scene, root, "FinishPavement", kPavement, kFinishPad.x - kFinishPadSize / 2,
         kFinishPad.z - kFinishPadSize / 2, kFinishPad.x + kFinishPadSize / 2,
         kFinishPad.z + kFinishPadSize / 2, kFinishPavementTop);
    AddMesh(scene, root, "FinishPad", "finish_pad", Color::white(),
            {kFinishPad.x, kFinishPavementTop + 0.01f, kFinishPad.z},
            {kFinishPadSize * 0.8f, 1, kFinishPadSize * 0.8f});
    GameObject* point = scene.CreateObject("FinishPoint", root);
    point->transform()->SetPosition({kFinishPad.x, kFinishHeight, kFinishPad.z});
    point->transform()->SetLocalRotation(Quat::Euler(-90, 0, 0));  // the landing spray goes up
    auto* landing = point->AddComponent<ParticleSystem>();
    landing->playOnAwake = false;
    landing->looping = false;
    landing->duration = 0.4f;
    landing->emissionRate = 0;
    landing->burstCount = 80;
    landing->startLifetime = 1.4f;
    landing->startSpeed = 26;
    landing->startSize = 1.6f;
    landing->startColor = Color::Rgb(255, 220, 90);
    landing->gravityModifier = 2;
    landing->coneAngle = 70;
    finishPoint = point->transform();
    return landing;
}

game::JumpTrigger* BuildRamp(Scene& scene, Transform* root, RectTransform* arrow, Transform* giant,
                             Camera* camera) {
    GameObject* ramp = scene.CreateObject("Ramp", root);
    ramp->transform()->SetPosition(kRamp);
    auto* trigger = ramp->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({kRampSize.z, 8, kRampSize.x});
    trigger->SetCenter({0, 4, 0});
    // The wedge rises towards +z to half its length: turned to rise towards the east wall and the
    // finish pad beyond it, and stretched to the ramp's height.
    MeshRenderer* model = AddMesh(scene, ramp->transform(), "Model", "ramp", Color::Rgb(250, 140, 60), {},
                                  {kRampSize.x, kRampSize.y * 2, kRampSize.z});
    model->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    auto* jump = ramp->AddComponent<game::JumpTrigger>();
    auto* pointer = ramp->AddComponent<game::TargetPointer>();
    pointer->_target = arrow;
    pointer->_lookTarget = ramp->transform();
    pointer->_mainCharacter = giant;
    pointer->_camera = camera;
    return jump;
}

VirtualCamera* BuildCamera(Scene& scene, Transform* root, Transform* giant) {
    GameObject* o = scene.CreateObject("CityCamera", root);
    o->transform()->SetLocalRotation(Quat::Euler(game::ControlScenes::kCameraPitch, 0, 0));
    auto* vcam = o->AddComponent<VirtualCamera>();
    vcam->follow = giant;
    vcam->followOffset = game::ControlScenes::kCameraOffset;
    vcam->fieldOfView = kCameraFieldOfView;
    vcam->damping = {kCameraDamping, kCameraDamping, kCameraDamping};
    vcam->priority = kCameraPriority;
    return vcam;
}

void WireContinue(Scene& scene, Button* button, game::SceneTransition* transition) {
    Ref<game::SceneTransition> closing = transition;
    Ref<Button> self = button;
    Scene* s = &scene;
    button->onClick.AddListener([closing, self, s] {
        // One tap leads on; a second would close the screen again.
        if (Button* b = self.get()) b->interactable = false;
        if (game::SceneTransition* t = closing.get())
            t->FinishScene();
        else
            s->LoadScene(game::kLoadingScene);
    });
}

game::ControlScenes* BuildTransition(Scene& scene, const CitySettings& settings, GameObject* root,
                                     const Giant& giant, VirtualCamera* camera) {
    // Outside both the arena and the city: it holds the giant and the flying bodies while neither shows.
    auto* control = scene.CreateObject("ControlScenes")->AddComponent<game::ControlScenes>();
    game::ControlScenesParts parts;
    for (const Skin& skin : Skins()) {
        game::GiantSkin& look = parts.skins.emplace_back();
        look.body.name = "giant_body";
        look.body.color = skin.body;
        look.cell = BuildCellTemplate(scene, skin);
        look.burst = BuildBurstTemplate(scene, skin);
    }
    parts.city = root;
    parts.giant = giant.control;
    parts.body = giant.body;
    parts.heads = giant.heads;
    parts.giantSize = kGiantSize;
    parts.camera = camera;
    game::WireControlScenes(*control, settings, parts);
    return control;
}

}  // namespace

CityHandles BuildCity(Scene& scene, const CitySettings& settings) {
    CityHandles h;
    // Off from the start, so nothing below wakes before the transition switches the city on.
    h.root = scene.CreateObject("City");
    h.root->SetActive(false);
    Transform* root = h.root->transform();

    BuildGround(scene, root);
    BuildWalls(scene, root);
    BuildBlocks(scene, root);
    const Giant giant = BuildGiant(scene, root, {0, game::ControlScenes::kStartHeight, 0});
    h.giant = giant.control;

    Transform* buildings = root->Find("Buildings");
    // Plot labels rise out from under the giant's count wherever it walks.
    auto* clearance = scene.CreateObject("PlotLabels", root)->AddComponent<game::PlotLabelClearance>();
    clearance->_giantLabel = giant.countBack;
    clearance->_camera = settings.camera;
    for (const PlotPlan& p : Plots()) h.plots.push_back(BuildPlot(scene, root, buildings, p, *clearance));
    h.inhabitants = BuildInhabitants(scene, root, giant.control->gameObject());

    const CityHud hud = BuildCityHud(scene, root);
    h.hud = hud.root;
    h.joystick = hud.joystick;
    h.nextScene = hud.nextScene;
    h.continueButton = hud.continueButton;
    WireContinue(scene, hud.continueButton, settings.sceneTransition);

    ParticleSystem* landing = BuildFinish(scene, root, h.finishPoint);
    h.ramp = BuildRamp(scene, root, hud.rampArrow, giant.control->transform(), settings.camera);
    h.camera = BuildCamera(scene, root, giant.control->transform());

    game::CharacterControl* cc = giant.control;
    cc->_cellParent = scene.CreateObject("Cells", root)->transform();
    cc->_camera = h.camera;
    cc->_joystick = hud.joystick;
    cc->_nextScene = hud.nextScene;
    cc->_jumpParticle = landing;
    cc->_finishPoint = h.finishPoint;

    h.controlScenes = BuildTransition(scene, settings, h.root, giant, h.camera);
    return h;
}

}  // namespace content
