// Game scenes for the skins built in code, on a recording store that outlives scene loads.
//
// The shop: a screen canvas with an event system, the player's crowd (the crowd fixture's, so
// skins really rebuild its units), a unit template per skin, the skin manager, the coin balance and
// the menu with one button per price, named "DefaultSkin", "Skin1", "Skin2" ... Each button has
// the shop's parts: its own image and button (wired to the menu's click), a "Selected" marker, a
// "BuyButton" control with an image, and a "SelectText" plate with an image and a "Label" child.
//
// The reward: the reward screen with one picture per entry (a name label first, the progress bar
// last), the two panels with canvas groups, the UI of play, a virtual camera and a transition that
// counts its closings.
//
//   ShopTest: LoadShop({.coins = 100}); Frames(1); Tap(1); Tap(1);  // Skin1 is bought
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/game_manager.hpp"
#include "game/match/ui_functions_links.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/saved_keys.hpp"
#include "game/skins/main_menu_bar.hpp"
#include "game/skins/skin_button.hpp"
#include "game/skins/skin_manager.hpp"
#include "game/skins/skin_shop_parts.hpp"
#include "game/skins/skins_opener.hpp"
#include "tests/game/crowd/crowd_fixture.hpp"
#include "tests/game/services/recording_store.hpp"
#include "tests/game/ui_rects.hpp"

namespace skins_test {

inline constexpr float kFrame = 0.02f;
inline const eng::Color kSelectedColor{0.2f, 0.9f, 0.3f, 1};
inline const eng::Color kNotSelectedColor{0.5f, 0.5f, 0.6f, 1};

/// Counts the closings the reward asks for.
class CountingTransition : public game::SceneTransition {
public:
    void FinishScene() override { ++closings; }
    int closings = 0;
    THRONG_FIELDS()
};

struct ShopOptions {
    /// Prices by skin index; index 0 is the "DefaultSkin" button.
    std::vector<int> prices = {0, 50, 80, 200};
    int coins = 100;
    bool coinBalance = true;
    int units = 4;
};

/// The shop as built.
struct Shop {
    eng::Ref<game::MainMenuBar> bar;
    eng::Ref<eng::GameObject> menuBar, mainUI, backdrop;
    std::vector<eng::Ref<game::SkinButton>> buttons;
    std::vector<eng::Ref<eng::GameObject>> templates;
    eng::Ref<game::SkinManager> manager;
    crowd_test::CrowdRig crowd;

    game::SkinButton& button(size_t i) const { return *buttons[i]; }
    eng::GameObject* marker(size_t i) const { return buttons[i]->_selected.get(); }
    eng::GameObject* plate(size_t i) const { return buttons[i]->_selectText.get(); }
    eng::Text* plateLabel(size_t i) const {
        return plate(i)->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>();
    }
    eng::Image* plateImage(size_t i) const { return plate(i)->GetComponent<eng::Image>(); }
    eng::GameObject* buyControl(size_t i) const { return buttons[i]->_buyButton->gameObject(); }
    eng::Image* buyImage(size_t i) const { return buttons[i]->_buyButton->GetComponent<eng::Image>(); }
    eng::Image* face(size_t i) const { return buttons[i]->GetComponent<eng::Image>(); }
};

/// Skin colour of template i: distinct per skin, so a unit's colour tells its skin.
inline eng::Color SkinColor(size_t i) { return {0.1f * static_cast<float>(i), 0.5f, 1, 1}; }

inline std::string ButtonName(size_t i) {
    return i == 0 ? std::string("DefaultSkin") : "Skin" + std::to_string(i);
}

inline Shop BuildShop(eng::Scene& s, const ShopOptions& o) {
    using game::test::Rect;
    Shop shop;
    s.CreateObject("GameManager")->AddComponent<game::GameManager>();
    for (size_t i = 0; i < o.prices.size(); ++i)
        shop.templates.emplace_back(
            crowd_test::MakeUnitTemplate(s, SkinColor(i), "Unit" + std::to_string(i)));
    shop.crowd = crowd_test::MakeCrowd(s, shop.templates[0].get(), {0, 0, 0}, o.units, true, "Player");
    game::SkinShopParts parts;
    parts.crowd = shop.crowd.crowd;
    parts.templates = shop.templates;
    parts.looks = {"locked", "opened", "can", "cannot", kSelectedColor, kNotSelectedColor};
    shop.manager = s.CreateObject("SkinManager")->AddComponent<game::SkinManager>();

    eng::Transform* canvas = game::test::ScreenCanvas(s);
    if (o.coinBalance) s.CreateObject("CoinManager", canvas)->AddComponent<game::CoinManager>();
    shop.mainUI = parts.mainUI = Rect(s, "MainUI", canvas, {1080, 1920})->gameObject();
    shop.backdrop = parts.backdrop = Rect(s, "Backdrop", canvas, {1080, 1920})->gameObject();
    shop.backdrop->SetActive(false);
    eng::RectTransform* barRect = Rect(s, "MenuBar", canvas, {1000, 900}, {0, 300});
    shop.menuBar = parts.bar = barRect->gameObject();
    shop.bar = s.CreateObject("Menu")->AddComponent<game::MainMenuBar>();
    game::WireSkinMenu(*shop.manager, *shop.bar, parts);

    for (size_t i = 0; i < o.prices.size(); ++i) {
        eng::RectTransform* r = Rect(s, ButtonName(i), barRect->transform(), {200, 240});
        r->gameObject()->AddComponent<eng::Image>();
        game::SkinButtonParts b;
        b.button = r->gameObject()->AddComponent<eng::Button>();
        b.price = o.prices[i];
        b.selected = Rect(s, "Selected", r->transform(), {40, 40})->gameObject();
        eng::RectTransform* buy = Rect(s, "BuyButton", r->transform(), {160, 50});
        buy->gameObject()->AddComponent<eng::Image>();
        b.buyButton = buy->gameObject()->AddComponent<eng::Button>();
        eng::RectTransform* plate = Rect(s, "SelectText", r->transform(), {160, 50});
        plate->gameObject()->AddComponent<eng::Image>();
        Rect(s, "Label", plate->transform(), {160, 50})->gameObject()->AddComponent<eng::Text>();
        b.selectText = plate->gameObject();
        shop.buttons.emplace_back(game::AddSkinButton(*shop.bar, parts, i, b));
    }
    // Closed at start, as the game authors it.
    shop.menuBar->SetActive(false);
    return shop;
}

struct RewardOptions {
    std::vector<std::string> names = {"Skin1", "Skin2", "Skin3", "Skin4"};
    std::vector<int> indexes = {1, 2, 3, 4};
    int pictures = -1;  // -1: one per name
    bool progressBars = true;
};

/// The reward screen as built.
struct Reward {
    eng::Ref<game::SkinsOpener> opener;
    eng::Ref<CountingTransition> transition;
    eng::Ref<eng::GameObject> skinPanel, getSkinPanel, nextScenePanel, gameplay;
    std::vector<eng::Ref<eng::GameObject>> pictures;
    std::vector<eng::Ref<eng::Image>> bars;
    eng::Ref<eng::Text> progressText;
    eng::Ref<eng::VirtualCamera> camera;
};

inline Reward BuildReward(eng::Scene& s, const RewardOptions& o) {
    using game::test::Rect;
    Reward r;
    eng::Transform* canvas = game::test::ScreenCanvas(s);
    r.transition = s.CreateObject("SceneUI")->AddComponent<CountingTransition>();
    r.gameplay = Rect(s, "Gameplay", canvas, {1080, 1920})->gameObject();
    eng::RectTransform* panel = Rect(s, "SkinPanel", canvas, {1080, 1920});
    r.skinPanel = panel->gameObject();
    auto* text = Rect(s, "Progress", panel->transform(), {300, 80})->gameObject()->AddComponent<eng::Text>();
    r.progressText = text;
    const int pictures = o.pictures < 0 ? static_cast<int>(o.names.size()) : o.pictures;
    for (int i = 0; i < pictures; ++i) {
        eng::RectTransform* picture = Rect(s, "Picture" + std::to_string(i), panel->transform(), {400, 400});
        Rect(s, "Name", picture->transform(), {300, 60})->gameObject()->AddComponent<eng::Text>();
        eng::Image* bar = nullptr;
        if (o.progressBars) {
            bar = Rect(s, "Bar", picture->transform(), {300, 40})->gameObject()->AddComponent<eng::Image>();
            bar->type = eng::Image::Type::Filled;
            bar->SetFillAmount(0);
        }
        picture->gameObject()->SetActive(false);
        r.pictures.emplace_back(picture->gameObject());
        r.bars.emplace_back(bar);
    }
    eng::RectTransform* get = Rect(s, "GetSkinPanel", panel->transform(), {800, 400});
    get->gameObject()->AddComponent<eng::CanvasGroup>();
    r.getSkinPanel = get->gameObject();
    eng::RectTransform* next = Rect(s, "NextScenePanel", panel->transform(), {800, 400});
    next->gameObject()->AddComponent<eng::CanvasGroup>();
    r.nextScenePanel = next->gameObject();
    r.camera = s.CreateObject("CityCamera")->AddComponent<eng::VirtualCamera>();

    auto* opener = s.CreateObject("SkinsOpener")->AddComponent<game::SkinsOpener>();
    opener->_sceneUI = r.transition.get();
    opener->_getSkinPanel = r.getSkinPanel;
    opener->_nextScenePanel = r.nextScenePanel;
    opener->_virtualCamera = r.camera;
    opener->_skinPanel = r.skinPanel;
    opener->_gameplayPanel = r.gameplay;
    opener->_allSkins = r.pictures;
    opener->_progressText = text;
    opener->_skinNamesToSave = o.names;
    opener->_skinIndexesToSave = o.indexes;
    r.opener = opener;
    return r;
}

/// The scene, a physics world, the recording store (kept across loads) and the telemetry events.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetPhysics(&physics); }

    /// Loads the shop scene; the balance starts at options.coins (the first-play gift is taken).
    void LoadShop(ShopOptions o = {}) {
        game::WriteInt(game::keys::kCoins, o.coins, false);
        game::SetFlag(game::keys::kFirstPlay, false);
        scene.RegisterScene(1, [this, o](eng::Scene& s) { shop = BuildShop(s, o); });
        scene.LoadSceneNow(1);
    }
    /// Loads the reward scene (a second call is the next visit, with the store as it was left).
    void LoadReward(RewardOptions o = {}) {
        scene.RegisterScene(1, [this, o](eng::Scene& s) { reward = BuildReward(s, o); });
        scene.LoadSceneNow(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    /// A tap on skin button i (or on its buy control): the press selects it, the release clicks.
    void Tap(size_t i, bool onBuyControl = false) {
        eng::GameObject* target = onBuyControl ? shop.buyControl(i) : shop.buttons[i]->gameObject();
        eng::EventSystem::current()->SetSelectedGameObject(target);
        target->GetComponent<eng::Button>()->Click();
    }
    /// Opens or closes the menu and lets the slide finish.
    void OpenMenu() {
        shop.bar->ShowMainMenuBar();
        RunFor(0.2f);
    }
    void CloseMenu() {
        shop.bar->HideMainMenuBar();
        RunFor(0.2f);
    }
    int Coins() const { return game::CoinManager::instance ? game::CoinManager::instance->GetCoins() : -1; }
    bool Owned(size_t i) const { return game::IsFlagSet(ButtonName(i)); }
    int CurrentIndex() const { return game::ReadInt(game::keys::kCurrentIndex); }

    /// The events of one kind, in order.
    std::vector<eng::TelemetryFields> Events(const std::string& kind) const {
        std::vector<eng::TelemetryFields> out;
        for (const auto& [e, f] : events)
            if (e == kind) out.push_back(f);
        return out;
    }
    static eng::TelemetryValue Field(const eng::TelemetryFields& f, const std::string& key) {
        for (const auto& [k, v] : f)
            if (k == key) return v;
        return {};
    }

    eng::Log::Silence quiet;
    game::test::RecordingStore store;
    std::vector<std::pair<std::string, eng::TelemetryFields>> events;
    eng::ServicesScope services{
        {.store = &store,
         .telemetry = [this](std::string_view e,
                             const eng::TelemetryFields& f) { events.emplace_back(std::string(e), f); },
         .screen = {1080, 1920}}};
    eng::Scene scene;
    eng::PhysicsWorld physics{scene};
    Shop shop;
    Reward reward;
};

}  // namespace skins_test
