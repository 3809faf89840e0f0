#include "content/arena/arena.hpp"

#include <cmath>
#include <string>

#include "content/arena/difficulty.hpp"
#include "content/arena/unit_template.hpp"
#include "content/food/food_templates.hpp"
#include "content/skins.hpp"
#include "content/tuning.hpp"
#include "content/ui_kit.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/view/camera.hpp"
#include "engine/view/mesh_renderer.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/camera_control.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/crowd_movement_main.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/crowd/player_parent.hpp"
#include "game/crowd/unit_parts.hpp"
#include "game/opponents/ai_crowd_movement.hpp"
#include "game/opponents/ai_manager.hpp"
#include "game/opponents/score_label_layout.hpp"
#include "game/pickups/eat_control.hpp"
#include "game/pickups/ground_material_control.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/kill_manager.hpp"
#include "game/services/saved_keys.hpp"

namespace content {

using namespace eng;

namespace {

// The HUD's counters: pills in reference pixels from the top corners, the coin picture at the
// right end of the coin count. A count too long for its pill at the full size is drawn smaller. The
// pills are opaque: a rival's label pinned to the top edge passes under them, and through a
// see-through pill its figure would mix with the count.
constexpr Vec2 kCounterSize{300, 84}, kCounterInset{24, 14};
constexpr float kCounterFont = 54, kCounterMinFont = 30, kCoinIcon = 60;
constexpr Color kCounterTint = Color::Rgb(28, 30, 50);

void FitCount(Text* text) {
    text->bestFit = true;
    text->minSize = kCounterMinFont;
    text->maxSize = kCounterFont;
}

MeshRenderer* AddMesh(GameObject* o, const std::string& mesh, Color color) {
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->material.name = mesh;
    r->material.color = color;
    return r;
}

void BuildGround(Scene& scene, Transform* root) {
    GameObject* ground = scene.CreateObject("Ground", root);
    ground->transform()->SetLocalScale({tuning::kArenaHalfSize * 2, 1, tuning::kArenaHalfSize * 2});
    MeshRenderer* look = AddMesh(ground, "ground", tuning::kGroundTints[0]);
    // The ground changes its look with the play count.
    auto* material = ground->AddComponent<game::GroundMaterialControl>();
    material->_renderer = look;
    for (const Color& tint : tuning::kGroundTints)
        material->_allMaterials.push_back(Material{"ground", tint, ""});
    // Solid walls just outside the steering border: they finish the edge and stop the giant later.
    const float h = tuning::kArenaHalfSize, t = 2.0f;
    struct Wall {
        Vec3 pos, size;
    } walls[] = {{{0, 0, h + t / 2}, {2 * h + 2 * t, 1, t}},
                 {{0, 0, -h - t / 2}, {2 * h + 2 * t, 1, t}},
                 {{h + t / 2, 0, 0}, {t, 1, 2 * h}},
                 {{-h - t / 2, 0, 0}, {t, 1, 2 * h}}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = scene.CreateObject("Wall" + std::to_string(i), root);
        w->transform()->SetLocalPosition(walls[i].pos + Vec3{0, tuning::kWallHeight / 2, 0});
        Vec3 size{walls[i].size.x, tuning::kWallHeight, walls[i].size.z};
        w->transform()->SetLocalScale(size);
        w->AddComponent<BoxCollider>();  // unit size, scaled by the node
        AddMesh(w, "wall", Color::Rgb(236, 232, 220));
    }
}

// A crowd: a root holding the crowd's node (formation, steering) and its roster (the units).
game::CrowdControl* BuildCrowd(Scene& scene, Transform* arena, const std::string& name,
                               GameObject* unitTemplate, int units, Vec3 at, bool player) {
    GameObject* root = scene.CreateObject("Crowd " + name, arena);
    GameObject* node = scene.CreateObject(name, root->transform());
    node->transform()->SetLocalPosition(at);
    GameObject* points = scene.CreateObject("Points", node->transform());
    GameObject* roster = scene.CreateObject("Roster", root->transform());
    roster->transform()->SetLocalPosition({0, tuning::kRosterDepth, 0});
    auto* parent = roster->AddComponent<game::PlayerParent>();

    // Start units stand in rings of 10, 16, 22... around the crowd's node.
    int placed = 0;
    for (int ring = 0; placed < units; ++ring) {
        int count = 10 + 6 * ring;
        float radius = 2.0f + ring;
        for (int j = 0; j < count && placed < units; ++j, ++placed) {
            float a = j * 2.0f * Mathf::PI / count;
            Vec3 local{at.x + std::cos(a) * radius, 2.0f, at.z + std::sin(a) * radius};
            GameObject* u = scene.Instantiate(unitTemplate, roster->transform());
            u->transform()->SetLocalPosition(local);
        }
    }

    auto* crowd = node->AddComponent<game::CrowdControl>();
    game::WireCrowd(*crowd, *parent, points->transform(), unitTemplate, player);
    return crowd;
}

GameObject* BuildHud(Scene& scene, Arena& arena, game::CrowdMovementMain* steering,
                     game::PlayerParent* playerRoster) {
    GameObject* hud = OverlayCanvas(scene, "HUD")->gameObject();
    Transform* root = hud->transform();

    // The floating joystick covers the whole screen and shows its base where the touch begins.
    RectTransform* area = Stretched(scene, "Joystick", root);
    RectTransform* base =
        Element(scene, "Base", area->transform(), {tuning::kJoystickBaseSize, tuning::kJoystickBaseSize});
    AddImage(base, Color(1, 1, 1, 0.35f), "joystick_base");
    RectTransform* knob =
        Element(scene, "Knob", base->transform(), {tuning::kJoystickKnobSize, tuning::kJoystickKnobSize});
    AddImage(knob, Color(1, 1, 1, 0.8f), "joystick_knob");
    auto* stick = area->gameObject()->AddComponent<Joystick>();
    stick->background = base;
    stick->handle = knob;
    stick->radius = tuning::kJoystickRadius;
    steering->_joystick = stick;
    arena.playOnly.push_back(area->gameObject());

    // The AI crowds' labels come under the counters, so one pinned to the top edge never runs
    // into a figure there.
    RectTransform* labels = Stretched(scene, "AllAIScores", root);
    arena.aiScores = labels->gameObject();

    // The counters hug the top edge on pills of their own: on a landscape screen the minimap starts
    // just below them.
    RectTransform* coinPill = Element(scene, "CoinCounter", root, kCounterSize,
                                      {-kCounterInset.x, -kCounterInset.y}, {1, 1}, {1, 1});
    AddImage(coinPill, kCounterTint, "rounded");
    AddImage(
        Element(scene, "Coin", coinPill->transform(), {kCoinIcon, kCoinIcon}, {-18, 0}, {1, 0.5f}, {1, 0.5f}),
        Color::white(), "coin");
    Text* coins = AddText(
        Element(scene, "CoinText", coinPill->transform(), {kCounterSize.x - kCoinIcon - 50, kCounterSize.y},
                {-kCoinIcon - 30, 0}, {1, 0.5f}, {1, 0.5f}),
        "0", kCounterFont, Color::white(), TextAnchor::MiddleRight);
    FitCount(coins);
    if (auto* coinManager = scene.FindObjectOfType<game::CoinManager>(true)) coinManager->_cointText = coins;

    RectTransform* killPill = Element(scene, "KillCounter", root, kCounterSize,
                                      {kCounterInset.x, -kCounterInset.y}, {0, 1}, {0, 1});
    AddImage(killPill, kCounterTint, "rounded");
    Text* kills = AddText(Stretched(scene, "KillText", killPill->transform(), {24, 0}), "Kills: 0",
                          kCounterFont, Color::white(), TextAnchor::MiddleLeft);
    FitCount(kills);
    auto* killManager = kills->gameObject()->AddComponent<game::KillManager>();
    killManager->_killScore = kills;
    playerRoster->_killManager = killManager;
    arena.playOnly.push_back(killPill->gameObject());
    // The minimap is a play view too: on the start and finish panels it would cover the title and banner.
    if (auto* cameras = arena.cameraRig->GetComponent<game::CameraControl>())
        if (Transform* minimap = cameras->_miniMapCamera.get())
            arena.playOnly.push_back(minimap->gameObject());
    return hud;
}

GameObject* BuildCameraRig(Scene& scene, Arena& arena, game::CrowdControl* player) {
    // The node CameraControl moves; the virtual camera follows it with a fixed downward look.
    GameObject* rig = scene.CreateObject("ArenaCameraNode", arena.root->transform());
    rig->transform()->SetLocalPosition({0, 29, -23.75f});
    auto* control = rig->AddComponent<game::CameraControl>();

    GameObject* vcamObject = scene.CreateObject("ArenaVirtualCamera", arena.root->transform());
    vcamObject->transform()->SetLocalRotation(Quat::Euler(tuning::kCameraPitch, 0, 0));
    auto* vcam = vcamObject->AddComponent<VirtualCamera>();
    vcam->follow = rig->transform();
    vcam->followOffset = {0, 0, 0};
    vcam->fieldOfView = tuning::kCameraFieldOfView;
    arena.arenaCamera = vcam;

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = tuning::kCameraFieldOfView;
    camera->backgroundColor = Color::Rgb(150, 205, 240);
    // The view glides when the city camera takes over.
    cameraObject->AddComponent<CameraBrain>()->blendTime = tuning::kCameraBlend;
    arena.camera = camera;

    GameObject* minimap = scene.CreateObject("MiniMapCamera", arena.root->transform());
    minimap->transform()->SetLocalPosition({0, 35, 0});
    minimap->transform()->SetLocalRotation(Quat::Euler(90, 0, 0));
    // A small camera in the top right corner: the renderer draws it as the minimap. It looks straight
    // down on a square around the player's crowd wide enough to hold the rivals it could meet next.
    auto* minimapCamera = minimap->AddComponent<Camera>();
    minimapCamera->rect = tuning::kMinimapRect;
    minimapCamera->orthographic = true;
    minimapCamera->orthographicSize = tuning::kMinimapHalfSize;
    minimapCamera->depth = 1;

    // The player's count floats above the crowd on a small world-space canvas.
    GameObject* scoreCanvas = WorldCanvas(scene, "ScoreCanvas", nullptr, {0, 4, 0})->gameObject();
    Text* scoreText =
        AddText(Element(scene, "MainScoreText", scoreCanvas->transform(), tuning::kScoreLabelSize), "", 1.3f);

    control->_allUnitsMain = player->_playerParent->transform();
    control->_miniMapCamera = minimap->transform();
    control->_scoreCanvas = scoreCanvas;
    // Gone with the finish: once the crowd has flown into the giant it would stay behind, reading 0.
    arena.untilFinish.push_back(scoreCanvas);
    control->_mainScoreText = scoreText;
    player->_scoreText = scoreText;
    player->_cameraControl = control;
    return rig;
}

// Each AI crowd roams with its count label on the HUD; the director dresses them and narrows
// the boxes of big ones.
void BuildOpponents(Scene& scene, Arena& arena, game::CrowdControl* player,
                    const ArenaDifficulty& difficulty) {
    Camera* camera = scene.FindWithTag("MainCamera")->GetComponent<Camera>();
    Transform* labels = arena.aiScores->transform();
    auto* director = scene.CreateObject("AIManager")->AddComponent<game::AIManager>();
    director->_allCrowds.emplace_back(player);
    // The rivals wear every skin but the one the player's crowd wears, so none looks like it; a stored
    // index past the skins leaves the player's crowd in the default one.
    size_t worn = static_cast<size_t>(game::ReadNonNegative(game::keys::kCurrentIndex));
    if (worn >= arena.unitTemplates.size()) worn = 0;
    for (size_t i = 0; i < arena.unitTemplates.size(); ++i)
        if (i != worn) director->_allSkins.emplace_back(arena.unitTemplates[i]);
    // The steering places each label; the layout draws its text clear of the HUD and of the others.
    auto* layout = arena.aiScores->AddComponent<game::ScoreLabelLayout>();
    layout->_area = arena.aiScores->GetComponent<RectTransform>();
    for (const char* panel : {"KillCounter", "CoinCounter"})
        if (Transform* t = arena.hud->transform()->Find(panel))
            layout->_panels.emplace_back(t->GetComponent<RectTransform>());
    if (auto* cameras = arena.cameraRig->GetComponent<game::CameraControl>())
        if (Transform* minimap = cameras->_miniMapCamera.get())
            layout->_insets.emplace_back(minimap->GetComponent<Camera>());
    for (size_t i = 0; i < arena.aiCrowds.size(); ++i) {
        auto* crowd = arena.aiCrowds[i]->GetComponent<game::CrowdControl>();
        RectTransform* pin = Element(scene, "AIScore" + std::to_string(i + 1), labels, tuning::kAiLabelSize);
        Text* label = AddText(Stretched(scene, "Text", pin->transform()), "", tuning::kAiLabelFont);
        crowd->_scoreText = label;
        layout->_labels.emplace_back(pin);
        auto* steering = arena.aiCrowds[i]->AddComponent<game::AICrowdMovement>();
        steering->_speed = difficulty.aiSpeeds[i % tuning::kAiCrowds];
        steering->_scoreRect = pin;
        steering->_allUnitsMain = crowd->_playerParent->transform();
        steering->_mainCrowd = player->transform();
        steering->_camera = camera;
        director->_allCrowds.emplace_back(crowd);
    }
}

// The food items over the arena; the coin balance reaches the spawner through _eatControl.
Transform* BuildFood(Scene& scene, Transform* root, int items) {
    auto* food = scene.CreateObject("Food", root)->AddComponent<game::EatControl>();
    for (GameObject* t : BuildFoodTemplates(scene)) food->_eatTemplates.emplace_back(t);
    food->_border = kFoodBorder;
    food->_maxSize = items;
    if (auto* coins = scene.FindObjectOfType<game::CoinManager>()) coins->_eatControl = food;
    return food->transform();
}

}  // namespace

Arena BuildArena(Scene& scene, const ArenaSettings& settings) {
    Arena arena;
    // The scene is built afresh for every game, so each game plays the level stored by the last.
    const ArenaDifficulty difficulty = DifficultyAt(game::ReadLevel());
    for (const Skin& skin : Skins()) arena.unitTemplates.push_back(BuildUnitTemplate(scene, skin));

    scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    // The coin balance comes first: the food layout waits for its first-play gift.
    scene.CreateObject("CoinManager")->AddComponent<game::CoinManager>();
    // Touches reach every canvas through one event system of the scene's own, so hiding a HUD
    // never leaves the reward or the city without one.
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    arena.root = scene.CreateObject("Arena");
    Transform* root = arena.root->transform();
    BuildGround(scene, root);

    bool stress = settings.stressCrowds > 0;
    int playerUnits = stress ? settings.stressUnits : tuning::kPlayerStartUnits;
    game::CrowdControl* player =
        BuildCrowd(scene, root, "You", arena.unitTemplates[0], playerUnits, tuning::kPlayerStart, true);
    auto* steering = player->gameObject()->AddComponent<game::CrowdMovementMain>();
    arena.playerCrowd = player->gameObject();

    int aiCount = stress ? settings.stressCrowds - 1 : tuning::kAiCrowds;
    for (int i = 0; i < aiCount; ++i) {
        // Stress crowds spread on a circle; the authored ones stand where the tuning says.
        Vec3 at = i < tuning::kAiCrowds && !stress ? tuning::kAiStarts[i]
                                                   : Vec3{std::cos(i * 2.0f * Mathf::PI / aiCount) * 60.0f, 0,
                                                          std::sin(i * 2.0f * Mathf::PI / aiCount) * 60.0f};
        int units = stress ? settings.stressUnits : difficulty.aiUnits[i % tuning::kAiCrowds];
        GameObject* tmpl = arena.unitTemplates[1 + i % (arena.unitTemplates.size() - 1)];
        arena.aiCrowds.push_back(
            BuildCrowd(scene, root, "AI " + std::to_string(i + 1), tmpl, units, at, false)->gameObject());
    }

    arena.cameraRig = BuildCameraRig(scene, arena, player);
    arena.hud = BuildHud(scene, arena, steering, player->_playerParent.get());
    BuildOpponents(scene, arena, player, difficulty);
    arena.food = BuildFood(scene, root, difficulty.foodItems);
    return arena;
}

}  // namespace content
