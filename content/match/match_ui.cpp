#include "content/match/match_ui.hpp"

#include <string>

#include "content/match/banner_caption.hpp"
#include "content/match/board_exit.hpp"
#include "content/match/start_labels.hpp"
#include "content/match/vibration_switch.hpp"
#include "content/palette.hpp"
#include "content/ui_kit.hpp"

namespace content {

using namespace eng;

namespace {

// Layout in reference pixels (1080 x 1920 portrait); the landscape table is laid out for the
// 1920 x 1080 canvas the same scaler gives a landscape screen.
constexpr Vec2 kTitleSize{1000, 170}, kTitlePos{0, -185};
constexpr float kTitleFont = 150;
// High enough that the upgrade buttons below, and the count over the player's crowd in the middle
// of the screen, stay clear of the field on a landscape screen too: the title, the field, the
// upgrades and the start button fit one above the other in the 940 units of height that a phone
// held sideways (up to 21:9) leaves.
constexpr Vec2 kNameFieldSize{640, 110}, kNameFieldPos{0, -330};
constexpr float kNameFont = 56;
constexpr Vec2 kUpgradeSize{320, 300};
// "CROWD +1" fills the caption's width at this size.
constexpr float kUpgradeCaptionFont = 46;
// Each upgrade's centre sits this share of the screen's width off the middle: 220 px of the portrait
// width, and on a wider landscape screen the gap between them keeps the player's crowd in sight.
constexpr float kUpgradeSpread = 220.0f / 1080, kUpgradeY = 395;
constexpr Vec2 kPlateSize{260, 80};
constexpr float kPlateCoin = 52, kPlateCoinInset = 18;
constexpr Vec2 kStartSize{620, 150}, kStartPos{0, 140};
constexpr float kButtonFont = 64;

constexpr Vec2 kBoardPos{30, -150};
constexpr float kBoardRowStep = 72, kBoardRowHeight = 64, kBoardFont = 38, kBoardInset = 20;
constexpr float kBoardMaxWidth = 520, kBoardMinWidth = 220;

// The finish panel: the banner, the tables under it (the landscape one with closer rows, held just over
// the continue button, so a phone's sideways screen has room for it under the banner).
constexpr Vec2 kBannerSize{760, 220}, kBannerAnchor{0.5f, 0.65f};
constexpr int kTableRows = 6;  // one per place that pays
constexpr float kTableFont = 52, kTableCoin = 56;
constexpr float kPortraitRowStep = 130, kLandscapeRowStep = 100;
constexpr Vec2 kPortraitRow{840, 110}, kPortraitTablePos{0, -260};
constexpr Vec2 kLandscapeRow{760, 96}, kLandscapeTablePos{0, 340};
constexpr float kLandscapeColumn = 400;
constexpr Vec2 kContinueSize{560, 120}, kContinuePos{0, 110};

constexpr Color kPanelTint = Color::Rgb(20, 22, 40, 150);
constexpr Color kFieldTint = Color::Rgb(20, 22, 40, 200);
// Names come in their crowds' colours on opaque light rows, so nothing of the arena shows through
// them; the player's row in the finish table stands out in gold.
constexpr Color kRowTint = palette::kRow;
constexpr Color kTableRowTint = palette::kRow;
constexpr Color kPlayerRowTint = palette::kPlayerRow;
constexpr Color kStartTint = Color::Rgb(72, 200, 96);
constexpr Color kUpgradeTint = Color::Rgb(64, 150, 255);
constexpr Color kPlateTint = Color::Rgb(255, 196, 64);
constexpr Color kHintText = Color::Rgb(255, 255, 255, 120);

// A bright face reads as ready, a dimmed one as locked.
constexpr const char* kOpenedSprite = "rounded";
constexpr const char* kLockedSprite = "locked";
constexpr const char* kWinBanner = "banner_win";
constexpr const char* kLoseBanner = "banner_lose";
constexpr Color kWinText = Color::Rgb(255, 255, 255);
constexpr Color kLoseText = Color::Rgb(220, 226, 245);

// Words on the opaque rows read without the rim that text over the arena needs.
Text* PlainText(Text* text) {
    text->outlineWidth = 0;
    return text;
}

Button* AddButton(RectTransform* r, Ref<game::UIFunctions> controller, void (game::UIFunctions::*action)()) {
    auto* button = r->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([controller, action] {
        if (game::UIFunctions* c = controller.get()) (c->*action)();
    });
    return button;
}

// One upgrade button on the start panel, its parts into b; its face and plate start opened. side is
// -1 for the left one, 1 for the right.
Button* BuildUpgrade(Scene& scene, Transform* panel, const std::string& name, const std::string& caption,
                     float side, Ref<game::UIFunctions> controller, void (game::UIFunctions::*action)(),
                     game::UpgradeParts& b) {
    RectTransform* r =
        Element(scene, name, panel, kUpgradeSize, {0, kUpgradeY}, {0.5f + side * kUpgradeSpread, 0});
    b.lockedFace = kLockedSprite;
    b.openedFace = kOpenedSprite;
    b.face = AddImage(r, kUpgradeTint, kOpenedSprite, Touches::Catch);
    Button* button = AddButton(r, controller, action);
    AddText(Element(scene, "Caption", r->transform(), {300, 70}, {0, 100}), caption, kUpgradeCaptionFont);
    b.level = AddText(Element(scene, "Level", r->transform(), {300, 60}, {0, 20}), "", 42);
    RectTransform* plate = Element(scene, "Price plate", r->transform(), kPlateSize, {0, -95});
    b.plate = AddImage(plate, kPlateTint, kOpenedSprite, Touches::Catch);
    // The price is in coins: the coin's picture leads it, the figure fills the rest of the plate, light
    // with its rim so it reads on the bright plate and on the dull locked one.
    AddImage(Element(scene, "Coin", plate->transform(), {kPlateCoin, kPlateCoin}, {kPlateCoinInset, 0},
                     {0, 0.5f}, {0, 0.5f}),
             Color::white(), "coin");
    const float priceLeft = kPlateCoinInset + kPlateCoin;
    b.price = AddText(Element(scene, "Price", plate->transform(), {kPlateSize.x - priceLeft, kPlateSize.y},
                              {priceLeft / 2, 0}),
                      "", 48);
    return button;
}

// One layout of the finish table: kTableRows rows, each with a background image and its name and
// coin cells; columns lays the rows out in that many columns, step apart.
void BuildTable(Scene& scene, Transform* table, Vec2 rowSize, float step, int columns,
                std::vector<Ref<Text>>& names, std::vector<Ref<Text>>& coins) {
    const int perColumn = (kTableRows + columns - 1) / columns;
    for (int k = 0; k < kTableRows; ++k) {
        const int column = k / perColumn, line = k % perColumn;
        const float x = columns == 1 ? 0 : (column == 0 ? -kLandscapeColumn : kLandscapeColumn);
        const float y = (static_cast<float>(perColumn - 1) / 2 - static_cast<float>(line)) * step;
        RectTransform* row = Element(scene, "Place " + std::to_string(k + 1), table, rowSize, {x, y});
        AddImage(row, kTableRowTint, "rounded", Touches::Catch);
        const float half = rowSize.x / 2;
        PlainText(
            AddText(Element(scene, "Place", row->transform(), {80, rowSize.y}, {24, 0}, {0, 0.5f}, {0, 0.5f}),
                    std::to_string(k + 1) + ".", kTableFont, palette::kRowText, TextAnchor::MiddleLeft));
        names.emplace_back(PlainText(
            AddText(Element(scene, "Name", row->transform(), {half, rowSize.y}, {-half / 2 + 110, 0}), "",
                    kTableFont, Color::white(), TextAnchor::MiddleLeft)));
        AddImage(Element(scene, "Coin", row->transform(), {kTableCoin, kTableCoin}, {-24, 0}, {1, 0.5f},
                         {1, 0.5f}),
                 Color::white(), "coin");
        coins.emplace_back(PlainText(AddText(Element(scene, "Coins", row->transform(), {200, rowSize.y},
                                                     {-kTableCoin - 36, 0}, {1, 0.5f}, {1, 0.5f}),
                                             "", kTableFont, palette::kRowText, TextAnchor::MiddleRight)));
    }
}

}  // namespace

MatchUi BuildMatchUi(Scene& scene, const MatchUiLinks& links) {
    MatchUi out;
    game::UIFunctionsParts parts;
    RectTransform* main = Stretched(scene, "MainUI", links.canvas->transform());
    out.mainUi = main->gameObject();
    auto* ui = out.mainUi->AddComponent<game::UIFunctions>();
    out.controller = ui;
    Ref<game::UIFunctions> controller(ui);
    Transform* root = main->transform();

    // ---- start panel ----
    RectTransform* start = Stretched(scene, "StartPanel", root);
    out.startPanel = start->gameObject();
    parts.startPanel = out.startPanel;
    AddText(Element(scene, "Title", start->transform(), kTitleSize, kTitlePos, {0.5f, 1}), "THRONG",
            kTitleFont);
    RectTransform* field =
        Element(scene, "NameField", start->transform(), kNameFieldSize, kNameFieldPos, {0.5f, 1});
    AddImage(field, kFieldTint, "rounded", Touches::Catch);
    out.nameField = field->gameObject()->AddComponent<InputField>();
    parts.nameField = out.nameField;
    parts.nameLabel = AddText(Stretched(scene, "Text", field->transform(), {30, 0}), "", kNameFont);
    out.nameField->placeholder = AddText(Stretched(scene, "Placeholder", field->transform(), {30, 0}),
                                         "Your name", kNameFont, kHintText)
                                     ->gameObject();

    out.speedButton = BuildUpgrade(scene, start->transform(), "SpeedButton", "SPEED", -1, controller,
                                   &game::UIFunctions::SpeedButton, parts.speed);
    out.unitButton = BuildUpgrade(scene, start->transform(), "UnitButton", "CROWD +1", 1, controller,
                                  &game::UIFunctions::AddNewUnit, parts.units);
    parts.lockedPlate = kLockedSprite;
    parts.openedPlate = kOpenedSprite;

    RectTransform* play = Element(scene, "StartButton", start->transform(), kStartSize, kStartPos, {0.5f, 0});
    AddImage(play, kStartTint, "rounded", Touches::Catch);
    AddText(Stretched(scene, "Text", play->transform()), "TAP TO PLAY", kButtonFont);
    out.startButton = AddButton(play, controller, &game::UIFunctions::StartGame);
    BuildVibrationSwitch(scene, start->transform());

    // ---- finish panel ----
    RectTransform* finish = Stretched(scene, "FinishPanel", root);
    out.finishPanel = finish->gameObject();
    parts.finishPanel = out.finishPanel;
    AddImage(finish, kPanelTint, {}, Touches::Catch);
    RectTransform* bannerRect =
        Element(scene, "Banner", finish->transform(), kBannerSize, {0, 0}, kBannerAnchor);
    Image* banner = AddImage(bannerRect, Color::white(), kWinBanner, Touches::Catch);
    parts.banner = banner;
    parts.winBanner = kWinBanner;
    parts.loseBanner = kLoseBanner;
    auto* caption = bannerRect->gameObject()->AddComponent<BannerCaption>();
    caption->banner = banner;
    caption->caption = AddText(Stretched(scene, "Text", bannerRect->transform()), "", 90);
    caption->winPicture = kWinBanner;
    caption->winText = "YOU WIN!";
    caption->loseText = "YOU LOST";
    caption->winColor = kWinText;
    caption->loseColor = kLoseText;
    // The standings come with the finish, the board having left with the match.
    RectTransform* standings = Stretched(scene, "Standings", finish->transform());
    parts.ratingBar = standings->gameObject();
    RectTransform* portrait = Element(scene, "PortraitTable", standings->transform(),
                                      {kPortraitRow.x, kPortraitRowStep * kTableRows}, kPortraitTablePos);
    RectTransform* landscape =
        Element(scene, "LandscapeTable", standings->transform(),
                {2 * kLandscapeColumn + kLandscapeRow.x, kLandscapeRowStep * kTableRows / 2},
                kLandscapeTablePos, {0.5f, 0});
    parts.portrait = portrait->gameObject();
    parts.landscape = landscape->gameObject();
    BuildTable(scene, portrait->transform(), kPortraitRow, kPortraitRowStep, 1, parts.names, parts.coins);
    BuildTable(scene, landscape->transform(), kLandscapeRow, kLandscapeRowStep, 2, parts.names2,
               parts.coins2);
    parts.playerRowColor = kPlayerRowTint;
    RectTransform* next =
        Element(scene, "ContinueButton", finish->transform(), kContinueSize, kContinuePos, {0.5f, 0});
    AddImage(next, kStartTint, "rounded", Touches::Catch);
    AddText(Stretched(scene, "Text", next->transform()), "CONTINUE", kButtonFont);
    out.continueButton = AddButton(next, controller, &game::UIFunctions::RestartGame);
    parts.continueButton = next->gameObject();
    next->gameObject()->SetActive(false);

    // ---- live board: shown only while playing ----
    const float boardHeight = kBoardRowStep * static_cast<float>(links.boardRows);
    RectTransform* board =
        Element(scene, "RatingBoard", root, {kBoardMaxWidth, boardHeight}, kBoardPos, {0, 1}, {0, 1});
    out.board = board->gameObject();
    parts.board = out.board;
    board->gameObject()->AddComponent<BoardExit>()->controller = controller;
    out.board->SetActive(false);
    parts.maxRowWidth = kBoardMaxWidth;
    parts.minRowWidth = kBoardMinWidth;
    for (int r = 0; r < links.boardRows; ++r) {
        RectTransform* row = Element(scene, "Row" + std::to_string(r + 1), board->transform(),
                                     {kBoardMaxWidth, kBoardRowHeight},
                                     {0, -kBoardRowStep * static_cast<float>(r)}, {0, 1}, {0, 1});
        AddImage(row, kRowTint, "rounded", Touches::Catch);
        // The first child carries the label: the controller finds it there.
        PlainText(AddText(Stretched(scene, "Label", row->transform(), {kBoardInset, 0}), "", kBoardFont,
                          Color::white(), TextAnchor::MiddleLeft));
        parts.rows.emplace_back(row->gameObject());
    }
    game::WireUIFunctions(*ui, links, parts);

    // The AI crowds stand still on the start panel, and so would their labels.
    auto* startLabels = scene.CreateObject("StartLabels", root)->AddComponent<StartLabels>();
    for (const auto& c : links.aiCrowds)
        if (auto* steering = c ? c->GetComponent<game::AICrowdMovement>() : nullptr)
            startLabels->crowds.emplace_back(steering);
    return out;
}

}  // namespace content
