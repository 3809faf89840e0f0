// Keeps the page's text box over the scene's text field and the two in step: a tap on the field
// focuses the box (a phone raises its keyboard) and selects the field; what is typed in the box
// reaches the field as typed text, through the field's own rules; leaving the box ends the edit.
#pragma once

#include "engine/backends/browser/canvas_window.hpp"
#include "engine/backends/browser/page_text_input.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/input_field.hpp"

namespace eng {

class TextFieldOverlay {
public:
    /// Before the frame runs (after the window's input): hands the box's focus and text to the
    /// field.
    void BeforeFrame();
    /// After the frame: finds the field the scene shows, lays the box over it, and shows the
    /// field's text (as its rules left it) in the box.
    void AfterFrame(Scene& scene, const CanvasWindow& window);

private:
    PageTextInput box_;
    Ref<InputField> field_;
    double nextSearchMs_ = 0;   // page time of the next look for a field while there is none
    bool boxHadFocus_ = false;  // as the last frame left it
    bool leaving_ = false;      // the box lost the focus: the edit ends next frame
    std::string shown_;         // the text last put in the box
};

}  // namespace eng
