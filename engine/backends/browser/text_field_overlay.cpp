#include "engine/backends/browser/text_field_overlay.hpp"

#include <emscripten/emscripten.h>

#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {

namespace {
// Between looks for a field while the scene has none: a search walks the scene. Short enough
// that the box is over a field a moment after it first shows, even at a low frame rate.
constexpr double kSearchEveryMs = 100;

bool Shown(InputField* f) { return f && f->gameObject()->activeInHierarchy() && f->IsInteractable(); }

void Select(GameObject* o) {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(o);
}
}  // namespace

void TextFieldOverlay::BeforeFrame() {
    InputField* f = field_.get();
    if (Shown(f)) {
        // The box was left a frame ago and its last typing has reached the field: the edit ends.
        if (leaving_ && !box_.focused() && f->isFocused()) Select(nullptr);
        leaving_ = false;
        const bool focused = box_.focused();
        if (focused && !boxHadFocus_)
            Select(f->gameObject());  // the tap landed on the box
        else if (focused && !f->isFocused())
            box_.Blur();  // the game ended the edit, e.g. on a tap elsewhere
        else if (!focused && boxHadFocus_ && f->isFocused())
            leaving_ = true;  // Enter, or the phone's keyboard closed, maybe right after a key
        // The box holds the whole text as the player edits it: the field starts again from empty
        // and takes it as typed, so its limit and its filtering apply as to any typing.
        if ((box_.focused() || leaving_) && f->isFocused()) {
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
    // A field once found is followed until its scene goes; a hidden one is still the one to follow.
    if (!field_ && emscripten_get_now() >= nextSearchMs_) {
        nextSearchMs_ = emscripten_get_now() + kSearchEveryMs;
        field_ = scene.FindObjectOfType<InputField>(true);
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
    // The box shows what the field kept, so typing past the limit or a refused character is gone
    // from both, and Backspace in the box always takes off what the player sees.
    if (f->text() != shown_ || box_.value() != shown_) {
        shown_ = f->text();
        box_.SetValue(shown_);
    }
}

}  // namespace eng
