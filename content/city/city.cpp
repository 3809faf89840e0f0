#include "content/city/city.hpp"

#include <iterator>
#include <string>

#include "content/city/city_parts.hpp"
#include "content/city/city_tuning.hpp"
#include "content/scenes.hpp"
#include "content/skins.hpp"
#include "engine/physics/box_collider.hpp"
#include "game/opponents/target_pointer.hpp"

namespace content {

using namespace eng;
using namespace content::city;

namespace {

const Color kAsphalt = Color::Rgb(96, 102, 112);
const Color kPaving = Color::Rgb(214, 204, 178);
const Color kPavement = Color::Rgb(186, 188, 194);
const Color kWallColor = Color::Rgb(236, 232, 220);

// A footprint inside a 40 x 40 block, in block-local units from its south-west corner.
struct Footprint {
    float x0, z0, x1, z1, height;
    Color color;
};

// The blocks' buildings, row by row (south to north), column by column (west to east). Blocks that
// hold a plot are left empty here: their building rises when the plot is paid.
struct Block {
    std::vector<Footprint> buildings;
};
const Block kBlocks[3][3] = {
    {{{{0, 0, 18, 40, 16, Color::Rgb(232, 150, 110)},
       {22, 0, 40, 18, 22, Color::Rgb(150, 190, 230)},
       {22, 22, 40, 40, 12, Color::Rgb(240, 220, 140)}}},
     {},  // the library's plot
     {{{0, 0, 40, 16, 14, Color::Rgb(180, 220, 160)},
       {0, 20, 18, 40, 26, Color::Rgb(210, 170, 230)},
       {22, 20, 40, 40, 18, Color::Rgb(240, 180, 180)}}}},
    {{},  // the bakery's plot
     {{{0, 0, 18, 18, 20, Color::Rgb(160, 200, 220)},
       {22, 0, 40, 18, 28, Color::Rgb(235, 200, 150)},
       {0, 22, 18, 40, 14, Color::Rgb(200, 230, 190)},
       {22, 22, 40, 40, 24, Color::Rgb(225, 160, 200)}}},
     {}},  // the stadium's plot
    {{},   // the palace's plot
     {},   // the tower's plot
     {{{0, 0, 40, 18, 18, Color::Rgb(245, 210, 120)}, {0, 22, 40, 40, 30, Color::Rgb(170, 180, 230)}}}},
};

// The plots, cheapest first. The key is the plot parent's name: the store keeps the progress under it.
struct PlotPlan {
    const char* key;
    int price;
    int column, row;
    char side;  // the block side its zone lies on: W(est), N(orth) or S(outh)
    float height;
    Color color;
};
const PlotPlan kPlots[] = {
    {"PlotBakery", 20, 0, 1, 'W', 12, Color::Rgb(250, 190, 120)},
    {"PlotLibrary", 45, 1, 0, 'N', 16, Color::Rgb(150, 200, 250)},
    {"PlotTower", 80, 1, 2, 'S', 34, Color::Rgb(190, 160, 240)},
    {"PlotStadium", 120, 2, 1, 'W', 10, Color::Rgb(130, 210, 150)},
    {"PlotPalace", 150, 0, 2, 'W', 24, Color::Rgb(250, 230, 130)},
};

// Loops across the plaza, where the giant starts.
const std::vector<Vec3> kPlazaRoutes[] = {
    {{-60, 0, -60}, {-20, 0, -70}, {-40, 0, -20}},
    {{20, 0, 20}, {70, 0, 20}, {70, 0, 70}, {20, 0, 70}},
    {{-70, 0, 30}, {-30, 0, 60}, {-80, 0, 85}},
    {{60, 0, -30}, {100, 0, -60}, {40, 0, -85}},
    {{-10, 0, -40}, {30, 0, -10}, {0, 0, 30}, {-40, 0, 0}},
    {{80, 0, 0}, {105, 0, 40}, {110, 0, -15}},
};

// Trees along the plaza's edges, clear of the arena's old middle where the giant appears.
const Vec3 kPlazaTrees[] = {{-95, 0, -95}, {-95, 0, -40}, {-95, 0, 20},  {-95, 0, 90},
                            {-40, 0, 97},  {30, 0, 97},   {95, 0, 97},   {-30, 0, -97},
                            {40, 0, -97},  {110, 0, -97}, {122, 0, -60}, {122, 0, 50}};
constexpr float kTreeScale = 7;

float BlockX(int column, float local) { return kBlockColumns[column][0] + local; }
float BlockZ(int row, float local) { return kBlockRows[row][0] + local; }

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
const BuildingMesh& MeshFor(float height) { return height <= 12 ? kShop : height < 22 ? kHouse : kTower; }

// A solid building filling footprint f of block (column, row): the mesh for its height, stretched so
// that its walls meet the footprint, with a box over the walls.
GameObject* Building(Scene& scene, Transform* parent, const std::string& name, int column, int row,
                     const Footprint& f) {
    const BuildingMesh& m = MeshFor(f.height);
    const Vec3 centre{BlockX(column, (f.x0 + f.x1) / 2), 0, BlockZ(row, (f.z0 + f.z1) / 2)};
    const Vec3 scale{(f.x1 - f.x0) / m.width, f.height / m.height, (f.z1 - f.z0) / m.depth};
    MeshRenderer* r = AddMesh(scene, parent, name, m.mesh, f.color, centre, scale);
    auto* box = r->gameObject()->AddComponent<BoxCollider>();
    box->SetSize({m.width, m.height, m.depth});
    box->SetCenter({0, m.height / 2, 0});
    return r->gameObject();
}

void BuildGround(Scene& scene, Transform* root) {
    Slab(scene, root, "Ground", kAsphalt, -375, -300, 625, 300, 0);
    const float plazaEast = kBlockColumns[0][0] - 2;
    Slab(scene, root, "Plaza", kPaving, kWest, kSouth, plazaEast, kNorth, 0.03f);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            Slab(scene, root, "Pavement", kPavement, kBlockColumns[c][0] - 3, kBlockRows[r][0] - 3,
                 kBlockColumns[c][1] + 3, kBlockRows[r][1] + 3, 0.06f);
    // Trees round the plaza's edge; scenery the giant walks through.
    int i = 0;
    for (const Vec3& at : kPlazaTrees)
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
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int k = 0;
            for (const Footprint& f : kBlocks[r][c].buildings)
                Building(scene, holder,
                         "Building " + std::to_string(c) + std::to_string(r) + "-" + std::to_string(k++), c,
                         r, f);
        }
}

Vec3 ZoneCentre(const PlotPlan& p) {
    const float x0 = kBlockColumns[p.column][0], x1 = kBlockColumns[p.column][1];
    const float z0 = kBlockRows[p.row][0], z1 = kBlockRows[p.row][1];
    const float out = kPlotZoneSize / 2 + 2;
    switch (p.side) {
        case 'N':
            return {(x0 + x1) / 2, 0, z1 + out};
        case 'S':
            return {(x0 + x1) / 2, 0, z0 - out};
        default:
            return {x0 - out, 0, (z0 + z1) / 2};
    }
}

game::BuildingControl* BuildPlot(Scene& scene, Transform* root, Transform* buildings, const PlotPlan& p) {
    // The building stands outside the plot's parent, so hiding the plot leaves it.
    GameObject* building = Building(scene, buildings, std::string(p.key) + " building", p.column, p.row,
                                    {2, 2, 38, 38, p.height, p.color});
    building->SetActive(false);

    GameObject* parent = scene.CreateObject(p.key, root);
    parent->transform()->SetPosition(ZoneCentre(p));
    GameObject* zone = scene.CreateObject("Zone", parent->transform());
    auto* trigger = zone->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({kPlotZoneSize, 8, kPlotZoneSize});
    trigger->SetCenter({0, 4, 0});
    AddMesh(scene, parent->transform(), "Pad", "plot", p.color, {0, 0.08f, 0},
            {kPlotZoneSize, 1, kPlotZoneSize});
    const PlotLabel label = BuildPlotLabel(scene, parent->transform(), {0, kPlotLabelHeight, 0});

    auto* plot = zone->AddComponent<game::BuildingControl>();
    plot->_buildingCost = p.price;
    plot->_building = building;
    plot->_buyPlaceText = label.received;
    plot->_buildinProcentText = label.percent;
    plot->_buildinProgressImage = label.progress;
    return plot;
}

// Two walkers round every block, one each way from opposite corners, and the plaza's own.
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
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const float x0 = kBlockColumns[c][0] - kRouteMargin, x1 = kBlockColumns[c][1] + kRouteMargin;
            const float z0 = kBlockRows[r][0] - kRouteMargin, z1 = kBlockRows[r][1] + kRouteMargin;
            add({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
            add({{x1, 0, z1}, {x1, 0, z0}, {x0, 0, z0}, {x0, 0, z1}});
        }
    for (const std::vector<Vec3>& route : kPlazaRoutes) add(route);
    city->_allSkins = InhabitantMaterials(n);
    city->_mainCharacter = giant;
    return city;
}

ParticleSystem* BuildFinish(Scene& scene, Transform* root, Transform*& finishPoint) {
    Slab(scene, root, "FinishPavement", kPavement, kFinishPad.x - kFinishPadSize / 2,
         kFinishPad.z - kFinishPadSize / 2, kFinishPad.x + kFinishPadSize / 2,
         kFinishPad.z + kFinishPadSize / 2, 0.03f);
    AddMesh(scene, root, "FinishPad", "finish_pad", Color::white(), {kFinishPad.x, 0.06f, kFinishPad.z},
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
            s->LoadScene(kLoadingScene);
    });
}

game::ControlScenes* BuildTransition(Scene& scene, const CitySettings& settings, GameObject* root,
                                     const Giant& giant, VirtualCamera* camera) {
    // Outside both the arena and the city: it holds the giant and the flying bodies while neither shows.
    auto* control = scene.CreateObject("ControlScenes")->AddComponent<game::ControlScenes>();
    for (const Skin& skin : Skins()) {
        Material body;
        body.name = "giant_body";
        body.color = skin.body;
        control->_allSkinMaterials.push_back(body);
        control->_allCellSkins.emplace_back(BuildCellTemplate(scene, skin));
        control->_allParticlesForSkins.emplace_back(BuildBurstTemplate(scene, skin));
    }
    control->_characterRenderer = giant.body;
    control->_headSkinParent = giant.heads;
    for (Transform* bar : settings.ratingBars) control->_ratingBars.emplace_back(bar);
    control->_cityScene = root;
    control->_mainScene = settings.arenaRoot;
    control->_maxCharacterSize = kGiantSize;
    control->_mainCharacter = giant.control->gameObject();
    control->_characterController = giant.control->_characterController;
    control->cellParent = settings.playerUnits;
    control->_eatParent = settings.food;
    control->_cameraPoint = settings.cameraRig;
    control->_charCamera = camera;
    control->_mainUIParent = settings.hud;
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
    for (const PlotPlan& p : kPlots) h.plots.push_back(BuildPlot(scene, root, buildings, p));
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
