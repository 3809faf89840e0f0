// The HUD of the game scene as the build makes it, on a phone screen held either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/io/input.hpp"
#include "engine/io/memory_store.hpp"
#include "engine/io/recording_audio.hpp"
#include "engine/io/recording_haptics.hpp"
#include "engine/io/services.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/ui_atlas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/player_movement.hpp"
#include "game/match/scene_indices.hpp"
#include "game/match/ui_functions.hpp"
#include "game/opponents/ai_crowd_movement.hpp"
#include "game/opponents/label_room.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/kill_manager.hpp"
#include "game/skins/main_menu_bar.hpp"
#include "game/skins/skin_button.hpp"
#include "tests/content/built_scene.hpp"

namespace content {
namespace {

using namespace eng;

class GameSceneHudTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        Random::InitState(3);
        LoadBuiltScene(scene, physics, audio);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(0.02f);
    }
    Vec2 screen() const { return GetParam(); }
    game::UIFunctions& ui() const { return *scene.FindObjectOfType<game::UIFunctions>(); }
    /// The screen rectangles of the named children of parent that are shown.
    std::vector<std::pair<std::string, Rect>> Shown(Transform* parent, std::vector<std::string> names) const {
        std::vector<std::pair<std::string, Rect>> out;
        for (const std::string& name : names) {
            Transform* t = parent->Find(name);
            EXPECT_NE(t, nullptr) << name;
            if (t && t->gameObject()->activeInHierarchy())
                out.emplace_back(name, t->GetComponent<RectTransform>()->WorldRect());
        }
        return out;
    }

    // Where a rival's count is drawn: its text, moved off the HUD, over a rectangle the pin's size.
    static bool DrawnInk(const game::AICrowdMovement& crowd, Rect& ink) {
        Transform* text = crowd._scoreRect->transform()->GetChild(0);
        const Vec3 centre = text->position();
        const Rect pin = crowd._scoreRect->WorldRect();
        return game::InkOf(*text,
                           {centre.x - pin.width / 2, centre.y - pin.height / 2, pin.width, pin.height}, ink);
    }

    Log::Silence quiet;
    MemoryStore store;
    RecordingAudio audio;
    RecordingHaptics haptics;
    ServicesScope services{{.store = &store, .audio = &audio, .haptics = &haptics, .screen = GetParam()}};
    Scene scene;
    PhysicsWorld physics{scene};
};

// On the start panel the AI crowds stand still; their labels sit over them or at the screen edge.
TEST_P(GameSceneHudTest, StoppedCrowdsLabelsSitOverTheirCrowdsOrAtTheEdge) {
    Frames(5);
    const std::vector<game::AICrowdMovement*> crowds = scene.FindObjectsOfType<game::AICrowdMovement>();
    ASSERT_GE(crowds.size(), 2u);
    const Rect view{0, 0, screen().x, screen().y};
    for (game::AICrowdMovement* c : crowds) {
        ASSERT_TRUE(c->_isStopped);
        Vec3 sum{};
        for (Transform* unit : c->_allUnitsMain->children()) sum += unit->position();
        const Vec3 at =
            c->_camera->WorldToScreenPoint(sum / static_cast<float>(c->_allUnitsMain->childCount()));
        const Rect label = c->_scoreRect->WorldRect();
        const std::string what = c->gameObject()->name + " label at " + std::to_string(label.center().x) +
                                 ", " + std::to_string(label.center().y) + ", its crowd at " +
                                 std::to_string(at.x) + ", " + std::to_string(at.y);
        if (at.z > 0 && view.Contains({at.x, at.y})) {
            EXPECT_TRUE(label.Contains({at.x, at.y})) << what;
            continue;
        }
        // Out of view: pinned to a screen edge, towards the crowd.
        const Vec3 pin = c->_scoreRect->transform()->position();
        const float gaps[] = {pin.x, view.xMax() - pin.x, pin.y, view.yMax() - pin.y};
        EXPECT_GT(*std::min_element(std::begin(gaps), std::end(gaps)), -1.0f) << what;
        EXPECT_LT(std::fabs(*std::min_element(std::begin(gaps), std::end(gaps))), 1.0f) << what;
    }
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges
// 0..10 and 10..20 fail at 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

void ExpectApart(const std::vector<std::pair<std::string, Rect>>& items) {
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_FALSE(Overlap(items[i].second, items[j].second))
                << items[i].first << " and " << items[j].first;
}

TEST_P(GameSceneHudTest, StartPanelControlsStayApart) {
    Frames(2);
    Transform* panel = ui()._mainMenuObjects[0]->transform();
    ExpectApart(
        Shown(panel, {"Title", "NameField", "SpeedButton", "UnitButton", "StartButton", "VibrationSwitch"}));
}

// The player's crowd stands in the middle of the screen on the start panel: the upgrade buttons
// leave every unit in sight, feet and head, however the phone is held.
TEST_P(GameSceneHudTest, StartPanelUpgradesLeaveThePlayersCrowdInSight) {
    Frames(5);
    Transform* panel = ui()._mainMenuObjects[0]->transform();
    const std::vector<std::pair<std::string, Rect>> buttons = Shown(panel, {"SpeedButton", "UnitButton"});
    ASSERT_EQ(buttons.size(), 2u);
    GameObject* view = scene.FindWithTag("MainCamera");
    ASSERT_NE(view, nullptr);
    Camera* camera = view->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_FALSE(ui()._mainCrowd->allUnits.empty());
    constexpr float kHeadHeight = 2;  // a unit's head above its feet, in world units
    for (const auto& unit : ui()._mainCrowd->allUnits) {
        const Vec3 feet = unit->transform()->position();
        for (Vec3 point : {feet, feet + Vec3{0, kHeadHeight, 0}}) {
            const Vec3 at = camera->WorldToScreenPoint(point);
            for (const auto& [name, rect] : buttons)
                EXPECT_FALSE(rect.Contains({at.x, at.y}))
                    << name << " covers a unit at " << at.x << ", " << at.y;
        }
    }
}

// Opened, the skin shop lies wholly on the screen, its title and close button too.
TEST_P(GameSceneHudTest, OpenSkinShopFitsTheScreen) {
    Frames(2);
    auto* menu = scene.FindObjectOfType<game::MainMenuBar>();
    ASSERT_NE(menu, nullptr);
    menu->ShowMainMenuBar();
    Frames(100);  // the bar slides up from the bottom edge
    Transform* bar = menu->_menuBar->transform();
    ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
    const Rect view{0, 0, screen().x, screen().y};
    std::vector<std::pair<std::string, Rect>> items = Shown(bar, {"Title", "CloseButton"});
    items.emplace_back("bar", bar->GetComponent<RectTransform>()->WorldRect());
    for (const auto& [name, rect] : items)
        EXPECT_TRUE(view.Contains(rect.min()) && view.Contains(rect.max()))
            << name << " from " << rect.xMin() << ", " << rect.yMin() << " to " << rect.xMax() << ", "
            << rect.yMax();
}

// Every label fits its box in the font the renderer draws, or it spills over its pill or plate: the
// counters at the most a long game and a long-kept purse reach, the shop open on the skin worn.
TEST_P(GameSceneHudTest, LabelsFitTheirBoxesInTheDrawnFont) {
    static UiAtlas atlas;
    static const bool built = atlas.Build(UiFont());
    ASSERT_TRUE(built);
    Frames(2);
    scene.FindObjectOfType<game::KillManager>(true)->AddKill(9999, 9999);
    scene.FindObjectOfType<game::CoinManager>()->UpdateCoin(99999);
    scene.FindObjectOfType<game::MainMenuBar>()->ShowMainMenuBar();
    Frames(100);
    int checked = 0;
    for (const Text* text : scene.FindObjectsOfType<Text>(true)) {
        const RectTransform* box = text->rectTransform();
        if (text->text.empty() || !box) continue;
        ++checked;
        EXPECT_LE(text->Layout(atlas).size.x, box->size().x + 0.5f)
            << text->gameObject()->transform()->parent()->gameObject()->name << "/"
            << text->gameObject()->name << " \"" << text->text << "\" in a box " << box->size().x << " wide";
    }
    EXPECT_GT(checked, 20);
}

// A rival's label pinned to the top edge passes under the counters' pills: they are drawn after the
// labels and let none of them show through.
TEST_P(GameSceneHudTest, TheCountersCoverTheRivalLabelsPassingUnderThem) {
    Frames(2);
    ui().StartGame();
    Frames(2);
    Transform* labels = scene.FindObjectOfType<game::AICrowdMovement>()->_scoreRect->transform()->parent();
    Transform* hud = labels->parent();
    const auto& order = hud->children();
    auto place = [&](Transform* t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
    for (const char* name : {"CoinCounter", "KillCounter"}) {
        Transform* pill = hud->Find(name);
        ASSERT_NE(pill, nullptr) << name;
        EXPECT_GT(place(pill), place(labels)) << name << " is drawn under the labels";
        EXPECT_EQ(pill->GetComponent<Image>()->color.a, 1.0f) << name << " lets the labels show through";
    }
}

// A fresh install shows vibration on and stores it; each tap on the switch flips the stored choice,
// the picture and the pulses.
TEST_P(GameSceneHudTest, TheStartPanelsVibrationSwitchFlipsAndStoresTheChoice) {
    Frames(100);  // the scene's opening transition swallows taps until it is open
    Transform* vibration = ui()._mainMenuObjects[0]->transform()->Find("VibrationSwitch");
    ASSERT_NE(vibration, nullptr);
    EXPECT_EQ(store.GetInt("Vibration", 0), -1);
    const Rect r = vibration->GetComponent<RectTransform>()->WorldRect();
    const Vec2 centre = r.center();
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "tapped back on" : "tapped off");
        Input::BeginFrame(true, centre);
        scene.Frame(0.02f);
        Input::BeginFrame(false, centre);
        scene.Frame(0.02f);
        EXPECT_EQ(store.GetInt("Vibration", 0), on ? -1 : -2);
        EXPECT_EQ(vibration->Find("On")->gameObject()->activeSelf(), on);
        EXPECT_EQ(vibration->Find("Off")->gameObject()->activeSelf(), !on);
        EXPECT_EQ(haptics.active(), on);
    }
}

// The live board's counts stop with the match while the crowds still change: it leaves as soon as
// the match is decided, rather than stand frozen and bright over the dimmed finish panel, whose own
// parts stay apart.
TEST_P(GameSceneHudTest, TheBoardLeavesOnceTheMatchIsDecidedAndTheFinishPanelStaysApart) {
    auto boardRows = [&] {
        int shown = 0;
        for (const auto& row : ui()._ratingBars) shown += row && row->activeInHierarchy();
        return shown;
    };
    Frames(2);
    EXPECT_EQ(boardRows(), 0) << "start panel";
    ui().StartGame();
    Frames(10);
    EXPECT_GE(boardRows(), 4) << "while playing";
    scene.Destroy(ui()._mainCrowd->transform()->parent()->gameObject());
    Frames(2);
    EXPECT_EQ(boardRows(), 0) << "the match is decided";
    Frames(300);  // the whole finish sequence
    ASSERT_TRUE(ui()._continueButton->activeInHierarchy());
    EXPECT_EQ(boardRows(), 0) << "finish panel";
    Transform* panel = ui()._finishSceneObjects[0]->transform();
    std::vector<std::pair<std::string, Rect>> items = Shown(panel, {"Banner", "ContinueButton"});
    int tableRows = 0;
    for (const auto* names : {&ui()._timeOutRatings, &ui()._timeOutRatings2})
        for (const auto& name : *names) {
            GameObject* row = name->transform()->parent()->gameObject();
            if (!row->activeInHierarchy()) continue;
            items.emplace_back(row->name, row->GetComponent<RectTransform>()->WorldRect());
            ++tableRows;
        }
    EXPECT_GE(tableRows, 5) << "every crowd has its place";
    ExpectApart(items);
}

// The minimap's corner is the title's and the banner's on the panels: it shows only while playing.
TEST_P(GameSceneHudTest, MinimapShowsOnlyWhilePlaying) {
    // A camera whose viewport is narrower than the full screen width counts as a minimap; the
    // comparison adds 0 or 1.
    auto minimaps = [&] {
        int n = 0;
        for (Camera* c : scene.registry<Camera>().items()) n += c->rect.width < 1;
        return n;
    };
    Frames(2);
    EXPECT_EQ(minimaps(), 0) << "start panel";
    ui().StartGame();
    Frames(2);
    EXPECT_EQ(minimaps(), 1) << "playing";
    scene.Destroy(ui()._mainCrowd->transform()->parent()->gameObject());
    Frames(100);
    EXPECT_EQ(minimaps(), 0) << "finish panel";
}

// The minimap looks down on the ground well beyond the main view's sides, where the rivals the crowd
// could meet next walk; a map of the crowd's own few steps shows nothing the player cannot see.
TEST_P(GameSceneHudTest, MinimapShowsTheGroundAroundThePlayersCrowd) {
    Frames(2);
    ui().StartGame();
    Frames(50);
    Camera* minimap = nullptr;
    for (Camera* c : scene.registry<Camera>().items())
        if (c->rect.width < 1) minimap = c;
    ASSERT_NE(minimap, nullptr);
    const auto [x, y, width, height] = minimap->pixelRect();
    const Vec3 centre = minimap->transform()->position();
    constexpr float kReach = 35;  // the main view shows about 20 units either side of the crowd
    for (Vec3 offset : {Vec3{kReach, 0, 0}, Vec3{-kReach, 0, 0}, Vec3{0, 0, kReach}, Vec3{0, 0, -kReach}}) {
        const Vec3 at = minimap->WorldToScreenPoint(Vec3{centre.x, 0, centre.z} + offset);
        EXPECT_TRUE(at.z > 0 && at.x >= x && at.x <= x + width && at.y >= y && at.y <= y + height)
            << "ground " << offset.x << ", " << offset.z << " from the crowd lands at " << at.x << ", "
            << at.y << "; the minimap spans " << x << ".." << x + width << ", " << y << ".." << y + height;
    }
}

// An eliminated crowd's units are only switched off: its count must not float on over them,
// reading 0, up to and under the loss banner.
TEST_P(GameSceneHudTest, AnEliminatedCrowdsCountGoesWithIt) {
    Frames(2);
    ui().StartGame();
    Frames(10);
    game::CrowdControl* crowd = ui()._mainCrowd.get();
    const Text* count = crowd->_scoreText.get();
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->gameObject()->activeInHierarchy());
    while (crowd->UnitCount() > 0) {
        const int last = crowd->UnitCount() - 1;
        game::PLayerMovement* unit = crowd->allUnits[static_cast<size_t>(last)].get();
        crowd->RemoveUnitFromList(last);
        unit->gameObject()->SetActive(false);
    }
    for (int frames : {2, 100}) {
        Frames(frames);
        EXPECT_FALSE(count->gameObject()->activeInHierarchy()) << "after " << frames << " more frames";
    }
}

// Rival labels pinned where the HUD sits (in the minimap, on the counters, on the board, half off
// the top edge, two on one spot) are drawn inside the screen, clear of all of it and of each other.
TEST_P(GameSceneHudTest, PinnedRivalLabelsAreDrawnClearOfTheHudAndOfEachOther) {
    Frames(2);
    ui().StartGame();
    Frames(5);
    const std::vector<game::AICrowdMovement*> crowds = scene.FindObjectsOfType<game::AICrowdMovement>();
    ASSERT_GE(crowds.size(), 5u);
    Transform* canvas = crowds[0]->_scoreRect->transform()->parent()->parent();
    std::vector<std::pair<std::string, Rect>> hud;
    for (const char* name : {"KillCounter", "CoinCounter"})
        hud.emplace_back(name, canvas->Find(name)->GetComponent<RectTransform>()->WorldRect());
    for (Camera* c : scene.registry<Camera>().items())
        if (c->rect.width < 1) {
            const auto r = c->pixelRect();
            hud.emplace_back("minimap", Rect{r[0], r[1], r[2], r[3]});
        }
    ASSERT_EQ(hud.size(), 3u);
    for (const auto& row : ui()._ratingBars)
        if (row && row->activeInHierarchy())
            hud.emplace_back("board " + row->name, row->GetComponent<RectTransform>()->WorldRect());

    const Vec2 pins[] = {hud[2].second.center(),
                         hud[2].second.center(),
                         hud[0].second.center(),
                         hud[1].second.center(),
                         {screen().x / 2, screen().y}};
    for (size_t i = 0; i < crowds.size(); ++i) {
        crowds[i]->_isStopped = true;  // the pins stay where the test puts them
        const Vec2 at = i < std::size(pins) ? pins[i] : Vec2{screen().x / 2, screen().y};
        crowds[i]->_scoreRect->SetPivot({0.5f, 0.5f});
        crowds[i]->_scoreRect->transform()->SetPosition({at.x, at.y, 10});
    }
    Frames(60);
    const Rect view{0, 0, screen().x, screen().y};
    std::vector<std::pair<std::string, Rect>> drawn;
    for (game::AICrowdMovement* c : crowds) {
        const Rect pin = c->_scoreRect->WorldRect();
        Rect ink;
        ASSERT_TRUE(DrawnInk(*c, ink)) << c->gameObject()->name;
        EXPECT_TRUE(view.Contains(ink.min()) && view.Contains(ink.max()))
            << c->gameObject()->name << " " << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height
            << " pin " << pin.x << "," << pin.y << " " << pin.width << "x" << pin.height;
        for (const auto& [name, rect] : hud)
            EXPECT_FALSE(Overlap(ink, rect)) << c->gameObject()->name << " on " << name;
        drawn.emplace_back(c->gameObject()->name, ink);
    }
    ExpectApart(drawn);
}

// The start panel's controls cover the ground where rivals out of view are pinned: their labels are
// drawn beside the controls, on the screen, none half hidden under the play button or an upgrade.
TEST_P(GameSceneHudTest, StartPanelRivalLabelsAreDrawnClearOfItsControls) {
    Frames(60);
    std::vector<std::pair<std::string, Rect>> controls = Shown(
        ui()._mainMenuObjects[0]->transform(),
        {"Title", "NameField", "SpeedButton", "UnitButton", "StartButton", "SkinsButton", "VibrationSwitch"});
    ASSERT_EQ(controls.size(), 7u);
    const Rect view{0, 0, screen().x, screen().y};
    for (game::AICrowdMovement* c : scene.FindObjectsOfType<game::AICrowdMovement>()) {
        Rect ink;
        ASSERT_TRUE(DrawnInk(*c, ink)) << c->gameObject()->name;
        EXPECT_TRUE(view.Contains(ink.min()) && view.Contains(ink.max())) << c->gameObject()->name;
        for (const auto& [name, rect] : controls)
            EXPECT_FALSE(Overlap(ink, rect)) << c->gameObject()->name << " on " << name;
    }
}

// A 16:9 window and a phone's 19.5:9 screen, each held both ways.
INSTANTIATE_TEST_SUITE_P(Screens, GameSceneHudTest,
                         ::testing::Values(Vec2{540, 960}, Vec2{960, 540}, Vec2{390, 844}, Vec2{844, 390}),
                         [](const auto& info) {
                             return std::string(info.param.x < info.param.y ? "Portrait" : "Landscape") +
                                    std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace content
