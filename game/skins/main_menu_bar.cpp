#include "game/skins/main_menu_bar.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/saved_keys.hpp"
#include "game/skins/skin_button.hpp"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& obj, bool visible) {
    if (eng::GameObject* o = obj.get()) o->SetActive(visible);
}
}  // namespace

void MainMenuBar::Start() {
    eng::GameObject* mainUI = _mainUI.get();
    _uIFunctions = mainUI ? mainUI->GetComponent<UIFunctions>() : nullptr;
    if (eng::GameObject* bar = _menuBar.get()) {
        // The canvas places itself on the screen lazily: bring the bar's rectangle up to date first.
        if (auto* rect = bar->GetComponent<eng::RectTransform>()) rect->SyncHierarchy();
        _menuBarYPos = bar->transform()->position().y;
    }
    UpdateAllSkinButtons(-1);
}

void MainMenuBar::UpdateAllSkinButtons(int skinIndex) {
    // Copied first: a refresh never changes the list, but a button may be destroyed meanwhile.
    const std::vector<eng::Ref<game::SkinButton>> buttons = _allSkinButtons;
    for (const auto& ref : buttons)
        if (game::SkinButton* b = ref.get()) b->CheckBuy(skinIndex);
}

void MainMenuBar::ClearOldSelected() {
    if (eng::GameObject* old = _oldSelected.get())
        if (auto* b = old->GetComponent<game::SkinButton>()) b->SetSelected(false);
    _oldSelected = nullptr;
}

eng::Tween* MainMenuBar::Slide(float y, float scale) {
    eng::GameObject* bar = _menuBar.get();
    if (!bar) return nullptr;
    eng::Transform* t = bar->transform();
    eng::Tweens& tweens = scene().tweens();
    // A slide still running would finish later and undo this one.
    tweens.Kill(t);
    const eng::Vec3 p = t->position();
    eng::Tween& move = tweens.Move(t, {p.x, y, p.z}, kSlideTime);
    tweens.Scale(t, scale, kSlideTime);
    return &move;
}

void MainMenuBar::ShowMainMenuBar() {
    ClearOldSelected();
    eng::GameObject* bar = _menuBar.get();
    if (!bar) return;
    bar->SetActive(true);
    eng::Transform* t = bar->transform();
    const eng::Vec3 p = t->position();
    t->SetPosition({p.x, 0, p.z});
    t->SetLocalScale({0, 0, 0});
    eng::Ref<MainMenuBar> self = this;
    Slide(_menuBarYPos, 1)->OnComplete([self] {
        MainMenuBar* m = self.get();
        if (!m) return;
        Show(m->_backGroundImage, true);
        m->UpdateAllSkinButtons(ReadNonNegative(keys::kCurrentIndex));
        Show(m->_mainUI, false);
    });
}

void MainMenuBar::HideMainMenuBar() {
    ClearOldSelected();
    eng::Ref<MainMenuBar> self = this;
    eng::Tween* move = Slide(0, 0);
    if (!move) return;
    move->OnComplete([self] {
        MainMenuBar* m = self.get();
        if (!m) return;
        Show(m->_backGroundImage, false);
        m->UpdateAllSkinButtons(-1);
        Show(m->_menuBar, false);
        Show(m->_mainUI, true);
        // The balance may have changed while the menu was open.
        if (UIFunctions* ui = m->_uIFunctions.get()) ui->CheckAddAndIncomeButtonCosts();
    });
}

void MainMenuBar::SkinButton() {
    if (eng::GameObject* old = _oldSelected.get())
        if (auto* b = old->GetComponent<game::SkinButton>()) b->SetSelected(false);
    // A tap on a control inside a skin button (its buy control) counts as a tap on the skin button.
    eng::EventSystem* events = eng::EventSystem::current();
    eng::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    game::SkinButton* b = selected ? selected->GetComponentInParent<game::SkinButton>() : nullptr;
    eng::GameObject* s = b ? b->gameObject() : nullptr;
    const bool isBuy = s && s == _oldSelected.get();
    _oldSelected = s;
    if (!b) return;
    b->SetSkin(isBuy);
    b->SetSelected(true);
    UpdateAllSkinButtons(!isBuy && b->CanBuy() ? b->GetSkinIndex() : -1);
}

}  // namespace game
