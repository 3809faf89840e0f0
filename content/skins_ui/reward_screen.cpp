#include "content/skins_ui/reward_screen.hpp"

#include <string>

#include "content/skins.hpp"
#include "content/skins_ui/skin_catalog.hpp"
#include "content/skins_ui/skin_picture.hpp"
#include "content/ui_kit.hpp"
#include "engine/ui/canvas_group.hpp"
#include "game/match/button_animation.hpp"

namespace content {

using namespace eng;
using namespace skins_ui;

namespace {

// Above the HUD and the shop, below the screen transition.
constexpr int kRewardSortingOrder = 20;

// Layout in reference pixels: 1080 x 1920 portrait, and 1920 x 1080 for a landscape screen. The
// title hangs from the top edge and the buttons stand on the bottom one; the picture, its bar and
// the percentage between them fit the landscape height too.
constexpr Vec2 kTitlePos{0, -80};
constexpr float kPictureSize = 300;
constexpr Vec2 kPicturePos{0, 140};
constexpr Vec2 kBarSize{480, 56}, kBarPos{0, -kPictureSize / 2 - 40};
constexpr float kBarInset = 8;
constexpr Vec2 kProgressPos{0, -130};
constexpr float kProgressFont = 64;
constexpr Vec2 kPanelSize{900, 380}, kPanelPos{0, 200};
constexpr Vec2 kMainButtonSize{520, 140}, kMainButtonPos{0, 80};
constexpr Vec2 kSecondButtonSize{440, 90}, kSecondButtonPos{0, -80};

constexpr Color kBackdrop = Color::Rgb(34, 36, 58, 235);
constexpr Color kBarFrame = Color::Rgb(16, 17, 30);
constexpr Color kBarFill = Color::Rgb(255, 196, 64);
constexpr Color kGetItColor = Color::Rgb(80, 200, 120);
constexpr Color kNextColor = Color::Rgb(58, 134, 255);
constexpr Color kNoThanksColor{1, 1, 1, 0};  // a bare label
constexpr Color kTextColor = Color::white();

// One entry of the reward list: the skin's picture, its name and, as the last child, the bar.
GameObject* BuildPicture(Scene& scene, Transform* parent, const Skin& skin, size_t skinIndex) {
    RectTransform* picture = Element(scene, "RewardSkin" + std::to_string(skinIndex), parent,
                                     {kPictureSize, kPictureSize}, kPicturePos);
    SkinPicture(scene, "Picture", picture->transform(), skin, kPictureSize, {0, -15});
    AddText(Element(scene, "Name", picture->transform(), {600, 90}, {0, kPictureSize / 2 + 60}), skin.name,
            72, kTextColor);
    RectTransform* frame = Element(scene, "ProgressFrame", picture->transform(), kBarSize, kBarPos);
    AddImage(frame, kBarFrame, "rounded");
    RectTransform* fillRect = Element(scene, "Progress", picture->transform(),
                                      {kBarSize.x - 2 * kBarInset, kBarSize.y - 2 * kBarInset}, kBarPos);
    Image* fill = AddImage(fillRect, kBarFill, "rounded");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = Image::Left;
    fill->SetFillAmount(0);
    picture->gameObject()->SetActive(false);
    return picture->gameObject();
}

// A panel that fades in: its canvas group starts transparent.
RectTransform* BuildPanel(Scene& scene, const std::string& name, Transform* parent) {
    RectTransform* panel = Element(scene, name, parent, kPanelSize, kPanelPos, {0.5f, 0});
    panel->gameObject()->AddComponent<CanvasGroup>();
    panel->gameObject()->SetActive(false);
    return panel;
}

}  // namespace

RewardHandles BuildRewardScreen(Scene& scene, game::SceneTransition* sceneUI, GameObject* gameplayPanel,
                                VirtualCamera* virtualCamera) {
    RewardHandles out;
    auto* opener = scene.CreateObject("SkinsOpener")->AddComponent<game::SkinsOpener>();
    out.opener = opener;
    Ref<game::SkinsOpener> openerRef(opener);

    Transform* root = OverlayCanvas(scene, "RewardCanvas", kRewardSortingOrder)->transform();
    RectTransform* panel = Stretched(scene, "SkinPanel", root);
    AddImage(panel, kBackdrop, {}, Touches::Catch);  // catches taps, so play never sees them
    out.skinPanel = panel->gameObject();
    AddText(Element(scene, "Title", panel->transform(), {900, 120}, kTitlePos, {0.5f, 1}), "NEW SKIN", 96,
            kTextColor);

    for (size_t i = 1; i < Skins().size(); ++i) {
        out.pictures.push_back(BuildPicture(scene, panel->transform(), Skins()[i], i));
        opener->_allSkins.emplace_back(out.pictures.back());
        opener->_skinNamesToSave.push_back(SkinButtonName(i));
        opener->_skinIndexesToSave.push_back(static_cast<int>(i));
    }
    out.progressText = AddText(Element(scene, "ProgressText", panel->transform(), {400, 80}, kProgressPos),
                               "0%", kProgressFont, kTextColor);

    RectTransform* get = BuildPanel(scene, "GetSkinPanel", panel->transform());
    out.getSkinPanel = get->gameObject();
    RectTransform* getIt = Element(scene, "GetItButton", get->transform(), kMainButtonSize, kMainButtonPos);
    out.getIt = AddControl(getIt, kGetItColor, "rounded", [openerRef] {
        if (game::SkinsOpener* o = openerRef.get()) o->GetIt();
    });
    AddLabel(scene, getIt->transform(), "GET IT", 72, kTextColor);
    getIt->gameObject()->AddComponent<game::ButtonAnimation>()->_firstScale = {1.1f, 1.1f, 1.1f};
    RectTransform* noThanks =
        Element(scene, "NoThanksButton", get->transform(), kSecondButtonSize, kSecondButtonPos);
    out.noThanks = AddControl(noThanks, kNoThanksColor, {}, [openerRef] {
        if (game::SkinsOpener* o = openerRef.get()) o->NoThanks();
    });
    AddLabel(scene, noThanks->transform(), "NO, THANKS", 52, Color(1, 1, 1, 0.8f));

    RectTransform* next = BuildPanel(scene, "NextScenePanel", panel->transform());
    out.nextScenePanel = next->gameObject();
    RectTransform* nextButton =
        Element(scene, "NextButton", next->transform(), kMainButtonSize, kMainButtonPos);
    // Goes on to the next game through the screen transition the reward closes with, once: a
    // second tap would start the closing over again.
    out.next = AddControl(nextButton, kNextColor, "rounded", {});
    out.next->onClick.AddListener([openerRef, self = Ref<Button>(out.next)] {
        if (Button* b = self.get()) b->interactable = false;
        if (game::SkinsOpener* o = openerRef.get())
            if (game::SceneTransition* t = o->_sceneUI.get()) t->FinishScene();
    });
    AddLabel(scene, nextButton->transform(), "CONTINUE", 64, kTextColor);

    opener->_sceneUI = sceneUI;
    opener->_getSkinPanel = get->gameObject();
    opener->_nextScenePanel = next->gameObject();
    opener->_virtualCamera = virtualCamera;
    opener->_skinPanel = panel->gameObject();
    opener->_gameplayPanel = gameplayPanel;
    opener->_progressText = out.progressText;
    return out;
}

}  // namespace content
