#include "content/skins_ui/skin_shop.hpp"

#include <string>

#include "content/skins.hpp"
#include "content/skins_ui/skin_catalog.hpp"
#include "content/skins_ui/skin_picture.hpp"
#include "content/ui_kit.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/skins/skin_shop_parts.hpp"

namespace content {

using namespace eng;
using namespace skins_ui;

namespace {

// Above the HUD, below the reward screen and the screen transition.
constexpr int kShopSortingOrder = 10;

// Layout in reference pixels (1080 x 1920 portrait). The bar stands on the bottom edge of the
// screen when open, low enough for the 940 units of height a phone held sideways leaves and narrow
// enough for a tall phone held upright; it slides up from the edge.
constexpr Vec2 kBarSize{940, 880};
constexpr float kBarY = 30 + kBarSize.y / 2;
// Above the right upgrade button, clear of its price plate in portrait and landscape.
constexpr Vec2 kEntrySize{240, 120}, kEntryPos{-160, 700};
constexpr Vec2 kTitleSize{600, 100}, kTitlePos{0, kBarSize.y / 2 - 62};
constexpr Vec2 kCloseSize{90, 90}, kClosePos{kBarSize.x / 2 - 66, kBarSize.y / 2 - 66};
constexpr Vec2 kCellSize{420, 170};
constexpr float kCellGap = 16, kGridTop = kBarSize.y / 2 - 120;
constexpr int kColumns = 2;
constexpr float kPictureSize = 140, kMarkerSize = 158, kPictureX = -105;
constexpr Vec2 kNameSize{210, 60}, kNamePos{95, 42};
// Wide enough for "SELECTED" on the worn skin's plate, and still inside the cell.
constexpr Vec2 kPlateSize{210, 70}, kPlatePos{95, -40};
constexpr float kPlateFont = 34;
constexpr float kPlateCoin = 46, kPlateCoinInset = 14;

constexpr Color kBackdrop{0, 0, 0, 0.55f};
constexpr Color kBarColor = Color::Rgb(24, 26, 44);
constexpr Color kCellColor = Color::Rgb(86, 94, 150);
constexpr Color kEntryColor = Color::Rgb(150, 80, 220);
constexpr Color kCloseColor = Color::Rgb(239, 71, 58);
constexpr Color kBuyColor = Color::Rgb(255, 196, 0);
constexpr Color kHintColor = Color::Rgb(239, 40, 40);
constexpr Color kMarkerColor = Color::Rgb(255, 196, 0);
constexpr Color kSelectedPlate = Color::Rgb(80, 200, 120);
constexpr Color kOtherPlate = Color::Rgb(120, 140, 200);

// Sprites of a skin button: its face when locked or owned, the buy control when affordable or not. A
// locked face is a dim tile a shade above the bar; a price out of reach is a dull plate.
constexpr const char* kLockedFace = "locked";
constexpr const char* kOpenedFace = "rounded";
constexpr const char* kCanBuy = "rounded";
constexpr const char* kCanNotBuy = "locked";

// Centre of cell i from the bar's centre, filled row by row from the top left. For i = 3, column 1
// and row 1 give x = 0.5 * 470 = 235 and y = 480 - 130 - 290 = 60.
Vec2 CellPosition(size_t i) {
    const auto col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    const float x = (col - (kColumns - 1) / 2.0f) * (kCellSize.x + kCellGap);
    return {x, kGridTop - kCellSize.y / 2 - row * (kCellSize.y + kCellGap)};
}

// One skin's button in the bar: its face, marker, picture and name, the buy control and the plate of an
// owned skin (in the buy control's place, hidden until the skin is owned).
game::SkinButtonParts BuildSkinButton(Scene& scene, Transform* bar, size_t i) {
    const Skin& skin = Skins()[i];
    game::SkinButtonParts parts;
    parts.price = SkinPrice(i);
    // The button's name is the skin's ownership key.
    RectTransform* cell = Element(scene, SkinButtonName(i), bar, kCellSize, CellPosition(i));
    parts.button = AddControl(cell, kCellColor, kLockedFace, {});
    Transform* t = cell->transform();

    RectTransform* marker = Element(scene, "Selected", t, {kMarkerSize, kMarkerSize}, {kPictureX, 0});
    AddImage(marker, kMarkerColor, "ring");
    parts.selected = marker->gameObject();
    SkinPicture(scene, "Picture", t, skin, kPictureSize, {kPictureX, 0});
    AddText(Element(scene, "Name", t, kNameSize, kNamePos), skin.name, 44, Color::white());

    // The price in coins: the coin's picture, then the figure, light with its rim on either plate.
    RectTransform* buy = Element(scene, "BuyButton", t, kPlateSize, kPlatePos);
    parts.buyButton = AddControl(buy, kBuyColor, kCanBuy, {});
    AddImage(Element(scene, "Coin", buy->transform(), {kPlateCoin, kPlateCoin}, {kPlateCoinInset, 0},
                     {0, 0.5f}, {0, 0.5f}),
             Color::white(), "coin");
    const float priceLeft = kPlateCoinInset + kPlateCoin;
    AddText(Element(scene, "Price", buy->transform(), {kPlateSize.x - priceLeft, kPlateSize.y},
                    {priceLeft / 2, 0}),
            std::to_string(parts.price), 44);

    RectTransform* plate = Element(scene, "SelectText", t, kPlateSize, kPlatePos);
    AddImage(plate, kOtherPlate, "rounded");
    AddLabel(scene, plate->transform(), game::SkinButton::kSelectLabel, kPlateFont, Color::white());
    plate->gameObject()->SetActive(false);
    parts.selectText = plate->gameObject();
    return parts;
}

// The shop's entry on the start panel, with the hint that wiggles while a skin is affordable.
void BuildEntry(Scene& scene, Transform* parent, game::MainMenuBar* menu, SkinShopHandles& out) {
    // Anchored to the parent's bottom right corner: centred 160 in from the right and 240 wide, it
    // stops 40 short of the edge.
    RectTransform* entry = Element(scene, "SkinsButton", parent, kEntrySize, kEntryPos, {1, 0});
    Ref<game::MainMenuBar> menuRef(menu);
    out.openButton = AddControl(entry, kEntryColor, "rounded", [menuRef] {
        if (game::MainMenuBar* m = menuRef.get()) m->ShowMainMenuBar();
    });
    AddLabel(scene, entry->transform(), "SKINS", 52, Color::white());
    // Centred at (112, 52) and 64 wide, the badge sticks out 24 past the entry's top and right
    // edges.
    RectTransform* warning =
        Element(scene, "Warning", entry->transform(), {64, 64}, {kEntrySize.x / 2 - 8, kEntrySize.y / 2 - 8});
    AddImage(warning, kHintColor, "circle");
    AddLabel(scene, warning->transform(), "!", 44, Color::white());
    auto* hint = warning->gameObject()->AddComponent<game::WarningImage>();
    // Prefix and prices belong together: price entry 0 is for "Skin1", as the default skin has
    // none.
    hint->_buttonName = std::string(kSkinButtonPrefix);
    hint->_allSkinMoney = HintPrices();
    out.hint = hint;
}

}  // namespace

SkinShopHandles BuildSkinShop(Scene& scene, Transform* entryParent,
                              const std::vector<GameObject*>& unitTemplates, GameObject* playerCrowd,
                              GameObject* mainUI) {
    SkinShopHandles out;
    game::SkinShopParts shop;
    shop.looks = {kLockedFace, kOpenedFace, kCanBuy, kCanNotBuy, kSelectedPlate, kOtherPlate};
    shop.crowd = playerCrowd ? playerCrowd->GetComponent<game::CrowdControl>() : nullptr;
    shop.templates.assign(unitTemplates.begin(), unitTemplates.end());
    shop.mainUI = mainUI;
    out.skinManager = scene.CreateObject("SkinManager")->AddComponent<game::SkinManager>();

    Transform* root = OverlayCanvas(scene, "SkinShopCanvas", kShopSortingOrder)->transform();
    RectTransform* backdrop = Stretched(scene, "SkinMenuBackdrop", root);
    AddImage(backdrop, kBackdrop, {}, Touches::Catch);  // catches taps, so play never sees them
    backdrop->gameObject()->SetActive(false);
    out.backdrop = backdrop->gameObject();
    shop.backdrop = out.backdrop;

    RectTransform* bar = Element(scene, "SkinMenuBar", root, kBarSize, {0, kBarY}, {0.5f, 0});
    AddImage(bar, kBarColor, "rounded", Touches::Catch);
    AddText(Element(scene, "Title", bar->transform(), kTitleSize, kTitlePos), "SKINS", 72, Color::white());
    out.bar = bar->gameObject();
    shop.bar = out.bar;

    auto* menu = scene.CreateObject("MainMenuBar")->AddComponent<game::MainMenuBar>();
    game::WireSkinMenu(*out.skinManager, *menu, shop);
    out.menuBar = menu;

    RectTransform* close = Element(scene, "CloseButton", bar->transform(), kCloseSize, kClosePos);
    Ref<game::MainMenuBar> menuRef(menu);
    out.closeButton = AddControl(close, kCloseColor, "circle", [menuRef] {
        if (game::MainMenuBar* m = menuRef.get()) m->HideMainMenuBar();
    });
    AddLabel(scene, close->transform(), "X", 60, Color::white());

    for (size_t i = 0; i < Skins().size() && i < unitTemplates.size(); ++i) {
        game::SkinButtonParts parts = BuildSkinButton(scene, bar->transform(), i);
        out.skinButtons.push_back(parts.button.get());
        out.skins.push_back(game::AddSkinButton(*menu, shop, i, parts));
    }
    // Closed until the entry is used; the buttons start when it first opens.
    bar->gameObject()->SetActive(false);

    BuildEntry(scene, entryParent ? entryParent : root, menu, out);
    return out;
}

}  // namespace content
