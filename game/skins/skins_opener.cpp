/*
 * Runs the reward screen as one timed sequence. CheckNewSkin picks the first entry not owned and
 * starts Reward, which grows the picture, fills its bar in small steps, saves the percentage and
 * opens one of two panels. The panel's control then ends the visit through GetIt or NoThanks, and
 * both go through Leave. _shownEntry names the entry on screen, while _skinIndex stays -1 until a
 * bar is full, which is what lets GetIt act. The name, picture and index lists are parallel, so
 * one entry number addresses all three.
 */
#include "game/skins/skins_opener.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool visible) {
    if (eng::GameObject* o = obj.get()) o->SetActive(visible);
}

// The progress bar of a picture: the image on its last child.
eng::Image* ProgressBar(eng::GameObject* picture) {
    eng::Transform* t = picture->transform();
    // Without this check a picture with no children would be asked for child -1.
    if (t->childCount() == 0) return nullptr;
    return t->GetChild(t->childCount() - 1)->gameObject()->GetComponent<eng::Image>();
}

constexpr float kGrowTime = 0.3f;
constexpr float kOpeningWait = 0.7f;
constexpr float kFillStep = 0.01f;
constexpr float kPanelWait = 0.2f;
constexpr float kPanelFade = 0.3f;
constexpr float kBreathScale = 1.15f;
constexpr float kBreathIn = 0.9f;
constexpr float kBreathOut = 0.8f;
}  // namespace

void SkinsOpener::Start() {
    Show(_nextScenePanel, false);
    Show(_getSkinPanel, false);
    Show(_skinPanel, false);
    Show(_gameplayPanel, true);
}

void SkinsOpener::Update() {
    if (eng::Input::GetKeyDown(eng::Key::S)) CheckNewSkin();
    if (eng::VirtualCamera* camera = _virtualCamera.get()) {
        const eng::Vec2 screen = eng::Input::screenSize();
        // A square screen is not wider than high, so it gets the portrait value.
        camera->fieldOfView = screen.x > screen.y ? kLandscapeFieldOfView : kPortraitFieldOfView;
    }
}

void SkinsOpener::CheckNewSkin() {
    // Checked before _opened is set, so a mismatch does not use up the scene's single opening.
    // Reward relies on it when it uses one entry number for both lists.
    if (_skinNamesToSave.size() != _allSkins.size()) {
        eng::Log::Info("Skin name length not same with skins");
        return;
    }
    // A second entry (the S key during the reward) would run a second fill over the first.
    if (_opened) return;
    _opened = true;
    int entry = -1;
    int oldProgress = 0;
    for (size_t i = 0; i < _skinNamesToSave.size(); ++i) {
        const std::string owned = keys::SkinOwnedKey(_skinNamesToSave[i]);
        // List order is reward order, and a skin already owned by any route, such as a purchase,
        // is passed over.
        if (IsFlagSet(owned)) continue;
        entry = static_cast<int>(i);
        oldProgress = ReadNonNegative(keys::SkinProgressKey(owned));
        break;
    }
    eng::Log::Info("SKIN INDEX: " + std::to_string(entry));
    // Reached when every entry is owned, and also when both lists are empty, since equal sizes of
    // 0 pass the check above.
    if (entry == -1) {
        Leave();
        return;
    }
    // Must be set before any Report, which sends nothing while this is negative.
    _shownEntry = entry;
    StartCoroutine(Reward(entry, oldProgress));
}

eng::Task SkinsOpener::Reward(int skinIndex, int oldProgress) {
    Show(_gameplayPanel, false);
    Show(_skinPanel, true);
    eng::GameObject* picture = _allSkins[static_cast<size_t>(skinIndex)].get();
    if (!picture) co_return;
    // Held as a reference because the picture may be destroyed during the waits below; ShowPanel
    // then receives null and skips the breathing.
    const eng::Ref<eng::Transform> pictureNode = picture->transform();
    eng::Image* bar = ProgressBar(picture);
    picture->SetActive(true);
    // Starts from zero so the tween has something to grow; it ends after 0.3 s, well inside the
    // 0.7 s wait.
    picture->transform()->SetLocalScale({0, 0, 0});
    if (bar) bar->SetFillAmount(static_cast<float>(oldProgress) / 100.0f);
    ShowProgress(oldProgress);
    scene().tweens().Scale(picture->transform(), 1, kGrowTime);
    const eng::Ref<eng::Image> barRef = bar;
    co_await eng::Seconds(kOpeningWait);

    bar = barRef.get();
    if (!bar) co_return;
    // The starting fill stays fixed and i carries the growth, so each step sets start plus i
    // instead of adding to what the bar last held.
    const float flAmount = bar->fillAmount();
    if (flAmount < 1) {
        // Single-precision steps of 0.01 up to the entry's share: 34 steps store 33, 66 and 100,
        // 25 steps store 25, 50, 75 and 100.
        const float maxFill = MaxFill(skinIndex);
        float i = kFillStep;
        co_await eng::Seconds(kFillStep);
        for (;;) {
            bar = barRef.get();
            if (!bar) co_return;
            bar->SetFillAmount(flAmount + i);
            // The cast drops the fraction, so a fill of 0.667 shows as 66%.
            ShowProgress(static_cast<int>(bar->fillAmount() * 100));
            i += kFillStep;
            // Tested after the step, so the bar moves at least once and no wait follows the last
            // step.
            if (!(i <= maxFill)) break;
            co_await eng::Seconds(kFillStep);
        }
        const int progress = static_cast<int>(bar->fillAmount() * 100);
        const std::string key = keys::SkinProgressKey(_skinNamesToSave[static_cast<size_t>(skinIndex)]);
        WriteInt(key, progress, true);
        const bool complete = bar->fillAmount() >= 1;
        if (complete) _skinIndex = skinIndex;
        co_await eng::Seconds(kPanelWait);
        if (!complete) {
            // Report reads the progress back from the store, so it has to come after the write
            // above.
            Report("progress");
            ShowPanel(_nextScenePanel, pictureNode.get());
            co_return;
        }
    } else {
        // A bar that starts full skips the fill and writes no progress; only the short pause
        // remains before the offer.
        co_await eng::Seconds(kPanelWait);
        _skinIndex = skinIndex;
    }
    ShowPanel(_getSkinPanel, pictureNode.get());
}

void SkinsOpener::ShowPanel(const eng::Ref<eng::GameObject>& panel, eng::Transform* picture) {
    if (eng::GameObject* p = panel.get()) {
        p->SetActive(true);
        // A panel without a canvas group simply appears, with no fade.
        if (auto* group = p->GetComponent<eng::CanvasGroup>()) ShowEffect(group, kPanelFade);
    }
    if (picture) StartCoroutine(SkinScaleEffect(picture));
}

eng::Task SkinsOpener::SkinScaleEffect(eng::Ref<eng::Transform> t) {
    if (!t) co_return;
    // Taken as the resting size, so the effect must start after the growth has finished. From 1
    // the picture shrinks to about 0.87 in 0.9 s and returns in 0.8 s, a cycle of 1.7 s.
    const eng::Vec3 oldSc = t->localScale();
    for (;;) {
        // Hiding the picture or a parent ends the loop at the next cycle; destroying it is also
        // noticed halfway through.
        if (!t || !t->gameObject()->activeInHierarchy()) co_return;
        scene().tweens().Scale(t.get(), oldSc / kBreathScale, kBreathIn);
        co_await eng::Seconds(kBreathIn);
        if (!t) co_return;
        scene().tweens().Scale(t.get(), oldSc, kBreathOut);
        co_await eng::Seconds(kBreathOut);
    }
}

void SkinsOpener::ShowEffect(eng::CanvasGroup* cv, float wTime) {
    cv->SetAlpha(0);
    eng::TweenFade(scene().tweens(), cv, 1, wTime);
}

void SkinsOpener::ShowProgress(int percent) {
    if (eng::Text* text = _progressText.get()) text->text = std::to_string(percent) + "%";
}

void SkinsOpener::GetIt() {
    // Does nothing until a bar is full, and nothing once the scene is closing, so a second press
    // cannot store or report the skin twice.
    if (_skinIndex < 0 || _leaving) return;
    const auto k = static_cast<size_t>(_skinIndex);
    SetFlag(keys::SkinOwnedKey(_skinNamesToSave[k]), false);
    // An entry without a skin index is still owned; the selection then stays as it is.
    if (k < _skinIndexesToSave.size()) WriteInt(keys::kCurrentIndex, _skinIndexesToSave[k], false);
    // Both values above are written without a flush and committed together here, before the scene
    // is closed.
    FlushStore();
    Report("taken");
    Leave();
}

void SkinsOpener::NoThanks() {
    if (_leaving) return;
    // Without a completed skin there was nothing to decline, so the visit just ends.
    if (_skinIndex >= 0) Report("declined");
    Leave();
}

void SkinsOpener::Report(const char* result) const {
    if (_shownEntry < 0) return;
    const auto k = static_cast<size_t>(_shownEntry);
    const std::string& skin = _skinNamesToSave[k];
    // An entry without a skin index is reported as -1.
    const int index = k < _skinIndexesToSave.size() ? _skinIndexesToSave[k] : -1;
    eng::Telemetry::Emit(kRewardEvent, {{"skin", skin},
                                        {"index", index},
                                        {"progress", ReadNonNegative(keys::SkinProgressKey(skin))},
                                        {"result", std::string(result)}});
}

void SkinsOpener::Leave() {
    // Set before the transition starts, so that later presses of either control return early.
    _leaving = true;
    if (SceneTransition* ui = _sceneUI.get()) ui->FinishScene();
}

}  // namespace game
