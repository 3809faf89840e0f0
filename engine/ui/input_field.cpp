/*
 * Edits one line of UTF-8 text while focused. Each Update appends the frame's typed characters,
 * then applies Backspace, then Enter. The label and placeholder are refreshed from text_, and
 * focus follows the selection callbacks.
 */
#include "engine/ui/input_field.hpp"

#include "engine/io/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/utf8.hpp"

namespace eng {

void InputField::SetText(std::string s) {
    if (characterLimit > 0) s = std::string(Utf8::Prefix(s, static_cast<size_t>(characterLimit)));
    text_ = std::move(s);
    ShowText();
}

void InputField::ShowText() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetActive(text_.empty());
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the call, so a handler that leads back here, for instance by deselecting the
    // field, returns at once and the edit is not reported twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    const std::string& typed = Input::typedText();
    std::string next = text_;
    size_t length = Utf8::Length(next);
    for (size_t i = 0; i < typed.size();) {
        char32_t cp = Utf8::Next(typed, i);
        if (cp < 0x20 || cp == 0x7F) continue;  // control keys arrive as keys, not text
        // Counts codepoints, not bytes: with a limit of 3, typing "cd" after "ab" gives "abc" and
        // drops the rest.
        if (characterLimit > 0 && length >= static_cast<size_t>(characterLimit)) break;
        Utf8::Append(next, cp);
        ++length;
    }
    if (Input::GetKeyDown(Key::Backspace)) Utf8::PopBack(next);
    if (next != text_) {
        text_ = std::move(next);
        ShowText();
    }
    if (Input::GetKeyDown(Key::Enter)) {
        // Runs after the typed text is stored, so characters arriving in the same frame as Enter
        // are part of the reported text.
        DeactivateInputField();
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
    }
}

}  // namespace eng
