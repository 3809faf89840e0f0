// A one-line text entry: takes typed text while focused, Backspace removes one character,
// Enter ends the edit. Focus comes from being selected by the event system.
#pragma once

#include <string>

#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_event.hpp"

namespace eng {

class InputField : public Selectable {
public:
    /// The label that shows the text. Optional.
    Ref<Text> textComponent;
    /// Shown while the text is empty. Optional.
    Ref<GameObject> placeholder;
    /// Most characters (codepoints) the text may hold; 0 for no limit.
    int characterLimit = 0;
    /// Called with the text when an edit ends (Enter, or focus moving elsewhere).
    UIEvent<const std::string&> onEndEdit;

    /// UTF-8.
    const std::string& text() const { return text_; }
    /// Replaces the text (cut to the limit) without ending an edit.
    void SetText(std::string s);
    bool isFocused() const { return focused_; }
    /// Starts taking typed text (when interactable).
    void ActivateInputField();
    /// Stops taking typed text and reports the edit's end.
    void DeactivateInputField();

    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnEnable() override { ShowText(); }
    /// Losing the object drops focus quietly: no end-of-edit call while a scene tears down.
    void OnDisable() override { focused_ = false; }
    void Update() override;

    THRONG_FIELDS(interactable, textComponent, placeholder, characterLimit, onEndEdit, text_)

private:
    void ShowText();
    std::string text_;
    bool focused_ = false;
};

}  // namespace eng
