#include "content/skins_ui/skin_shop.hpp"

#include <string>

#include "content/skins.hpp"
#include "content/skins_ui/skin_catalog.hpp"
#include "content/skins_ui/skin_picture.hpp"
#include "content/ui_kit.hpp"
#include "game/crowd/crowd_control.hpp"

namespace content {

using namespace eng;
using namespace skins_ui;

namespace {

// Above the HUD, below the reward screen and the screen transition.
constexpr int kShopSortingOrder = 10;

// Layout in reference pixels (1080 x 1920 portrait). The bar stands on the bottom edge of the
// screen when open; it slides up from the edge.
constexpr Vec2 kBarSize{1000, 1320};
constexpr float kBarY = 60 + kBarSize.y / 2;
// Above the right upgrade button, clear of its price plate in portrait and landscape.
constexpr Vec2 kEntrySize{240, 120}, kEntryPos{-160, 700};
constexpr Vec2 kCloseSize{110, 110}, kClosePos{kBarSize.x / 2 - 80, kBarSize.y / 2 - 80};
constexpr Vec2 kCellSize{440, 260};
constexpr float kCellGap = 30, kGridTop = kBarSize.y / 2 - 180;
constexpr int kColumns = 2;
constexpr Vec2 kPlateSize{200, 80}, kPlatePos{100, -70};

constexpr Color kBackdrop{0, 0, 0, 0.55f};
constexpr Color kBarColor = Color::Rgb(40, 44, 74);
constexpr Color kCellColor = Color::Rgb(86, 94, 150);
constexpr Color kEntryColor = Color::Rgb(150, 80, 220);
constexpr Color kCloseColor = Color::Rgb(239, 71, 58);
constexpr Color kBuyColor = Color::Rgb(255, 196, 0);
constexpr Color kHintColor = Color::Rgb(239, 40, 40);
constexpr Color kMarkerColor = Color::Rgb(255, 196, 0);
constexpr Color kDarkText = Color::Rgb(34, 36, 58);
constexpr Color kSelectedPlate = Color::Rgb(80, 200, 120);
constexpr Color kOtherPlate = Color::Rgb(120, 140, 200);

// Sprites of a skin button: its face when locked or owned, the buy control when affordable or not.
constexpr const char* kLockedFace = "soft";
constexpr const char* kOpenedFace = "rounded";
constexpr const char* kCanBuy = "rounded";
constexpr const char* kCanNotBuy = "soft";

Vec2 CellPosition(size_t i) {
    const auto col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    const float x = (col - (kColumns - 1) / 2.0f) * (kCellSize.x + kCellGap);
    return {x, kGridTop - kCellSize.y / 2 - row * (kCellSize.y + kCellGap)};
}

game::SkinButton* BuildSkinButton(Scene& scene, Transform* bar, size_t i, game::MainMenuBar* menu,
                                  GameObject* unitTemplate, game::CrowdControl* crowd, SkinShopHandles& out) {
    const Skin& skin = Skins()[i];
    Ref<game::MainMenuBar> menuRef(menu);
    auto clicked = [menuRef] {
        if (game::MainMenuBar* m = menuRef.get()) m->SkinButton();
    };
    // The button's name is the skin's ownership key.
    RectTransform* cell = Element(scene, SkinButtonName(i), bar, kCellSize, CellPosition(i));
    out.skinButtons.push_back(AddControl(cell, kCellColor, kLockedFace, clicked));
    Transform* t = cell->transform();

    RectTransform* marker = Element(scene, "Selected", t, {190, 190}, {-110, 0});
    AddImage(marker, kMarkerColor, "ring");
    SkinPicture(scene, "Picture", t, skin, 150, {-110, 0});
    AddText(Element(scene, "Name", t, {220, 70}, {100, 60}), skin.name, 44, Color::white());

    RectTransform* buy = Element(scene, "BuyButton", t, kPlateSize, kPlatePos);
    Button* buyControl = AddControl(buy, kBuyColor, kCanBuy, clicked);
    AddLabel(scene, buy->transform(), std::to_string(SkinPrice(i)), 44, kDarkText);

    RectTransform* plate = Element(scene, "SelectText", t, kPlateSize, kPlatePos);
    AddImage(plate, kOtherPlate, "rounded");
    AddLabel(scene, plate->transform(), game::SkinButton::kSelectLabel, 36, Color::white());
    plate->gameObject()->SetActive(false);

    auto* b = cell->gameObject()->AddComponent<game::SkinButton>();
    b->_mainMenuBar = menu;
    b->_buyButton = buyControl;
    b->_skin = unitTemplate;
    b->_mainCrowd = crowd;
    b->_skinIndex = static_cast<int>(i);
    b->_skinMoney = SkinPrice(i);
    b->_lockedSprite = kLockedFace;
    b->_openedSprite = kOpenedFace;
    b->_selected = marker->gameObject();
    b->_canBuy = kCanBuy;
    b->_canNotBuy = kCanNotBuy;
    b->_selectText = plate->gameObject();
    b->_selectedColor = kSelectedPlate;
    b->_notSelectedColor = kOtherPlate;
    return b;
}

// The shop's entry on the start panel, with the hint that wiggles while a skin is affordable.
void BuildEntry(Scene& scene, Transform* parent, game::MainMenuBar* menu, SkinShopHandles& out) {
    RectTransform* entry = Element(scene, "SkinsButton", parent, kEntrySize, kEntryPos, {1, 0});
    Ref<game::MainMenuBar> menuRef(menu);
    out.openButton = AddControl(entry, kEntryColor, "rounded", [menuRef] {
        if (game::MainMenuBar* m = menuRef.get()) m->ShowMainMenuBar();
    });
    AddLabel(scene, entry->transform(), "SKINS", 52, Color::white());
    RectTransform* warning =
        Element(scene, "Warning", entry->transform(), {64, 64}, {kEntrySize.x / 2 - 8, kEntrySize.y / 2 - 8});
    AddImage(warning, kHintColor, "circle");
    AddLabel(scene, warning->transform(), "!", 44, Color::white());
    auto* hint = warning->gameObject()->AddComponent<game::WarningImage>();
    hint->_buttonName = std::string(kSkinButtonPrefix);
    hint->_allSkinMoney = HintPrices();
    out.hint = hint;
}

}  // namespace

SkinShopHandles BuildSkinShop(Scene& scene, Transform* entryParent,
                              const std::vector<GameObject*>& unitTemplates, GameObject* playerCrowd,
                              GameObject* mainUI) {
    SkinShopHandles out;
    auto* crowd = playerCrowd ? playerCrowd->GetComponent<game::CrowdControl>() : nullptr;

    auto* manager = scene.CreateObject("SkinManager")->AddComponent<game::SkinManager>();
    for (GameObject* t : unitTemplates) manager->_allSkins.emplace_back(t);
    manager->_mainCrowd = crowd;
    out.skinManager = manager;

    Transform* root = OverlayCanvas(scene, "SkinShopCanvas", kShopSortingOrder)->transform();
    RectTransform* backdrop = Stretched(scene, "SkinMenuBackdrop", root);
    AddImage(backdrop, kBackdrop, {}, Touches::Catch);  // catches taps, so play never sees them
    backdrop->gameObject()->SetActive(false);
    out.backdrop = backdrop->gameObject();

    RectTransform* bar = Element(scene, "SkinMenuBar", root, kBarSize, {0, kBarY}, {0.5f, 0});
    AddImage(bar, kBarColor, "rounded", Touches::Catch);
    AddText(Element(scene, "Title", bar->transform(), {600, 110}, {0, kBarSize.y / 2 - 80}), "SKINS", 72,
            Color::white());
    out.bar = bar->gameObject();

    auto* menu = scene.CreateObject("MainMenuBar")->AddComponent<game::MainMenuBar>();
    menu->_menuBar = bar->gameObject();
    menu->_mainUI = mainUI;
    menu->_backGroundImage = backdrop->gameObject();
    out.menuBar = menu;

    RectTransform* close = Element(scene, "CloseButton", bar->transform(), kCloseSize, kClosePos);
    Ref<game::MainMenuBar> menuRef(menu);
    out.closeButton = AddControl(close, kCloseColor, "circle", [menuRef] {
        if (game::MainMenuBar* m = menuRef.get()) m->HideMainMenuBar();
    });
    AddLabel(scene, close->transform(), "X", 60, Color::white());

    for (size_t i = 0; i < Skins().size() && i < unitTemplates.size(); ++i) {
        game::SkinButton* b = BuildSkinButton(scene, bar->transform(), i, menu, unitTemplates[i], crowd, out);
        menu->_allSkinButtons.emplace_back(b);
        out.skins.push_back(b);
    }
    // Closed until the entry is used; the buttons start when it first opens.
    bar->gameObject()->SetActive(false);

    BuildEntry(scene, entryParent ? entryParent : root, menu, out);
    return out;
}

}  // namespace content
