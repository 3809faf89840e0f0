#include "engine/backends/browser/text_field_overlay.hpp"

#include "engine/flow/time.hpp"
#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

namespace {
// Frames between looks for a field while none shows: a search walks the scene.
constexpr uint64_t kSearchEvery = 15;

bool Shown(InputField* f) { return f && f->gameObject()->activeInHierarchy() && f->IsInteractable(); }

void Select(GameObject* o) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(o);
}
}  // namespace

void TextFieldOverlay::BeforeFrame() {
    InputField* f = field_.get();
    if (Shown(f)) {
        const bool focused = box_.focused();
        if (focused && !boxHadFocus_)
            Select(f->gameObject());  // the tap landed on the box
        else if (focused && !f->isFocused())
            box_.Blur();  // the game ended the edit, e.g. on a tap elsewhere
        else if (!focused && boxHadFocus_ && f->isFocused())
            Select(nullptr);  // the box was left: Enter, or the phone's keyboard closed
        // The box holds the whole text as the player edits it: the field starts again from empty
        // and takes it as typed, so its limit and its filtering apply as to any typing.
        if (box_.focused() && f->isFocused()) {
            const std::string text = box_.value();
            if (text != shown_) {
                f->SetText("");
                Input::Type(text);
            }
        }
    }
    boxHadFocus_ = box_.focused();
}

void TextFieldOverlay::AfterFrame(Scene& scene, const CanvasWindow& window) {
    if (!Shown(field_.get()) && Time::frameCount >= nextSearch_) {
        nextSearch_ = Time::frameCount + kSearchEvery;
        field_ = scene.FindObjectOfType<InputField>();
    }
    InputField* f = field_.get();
    if (!Shown(f)) {
        box_.Hide();
        boxHadFocus_ = false;
        return;
    }
    const Rect r = f->GetComponent<RectTransform>()->WorldRect();
    const double k = window.pixelRatio(), screenH = window.framebufferSize().y;
    box_.Show(r.x / k, (screenH - r.y - r.height) / k, r.width / k, r.height / k);
    if (f->text() != shown_) {
        shown_ = f->text();
        box_.SetValue(shown_);
    }
}

}  // namespace eng
