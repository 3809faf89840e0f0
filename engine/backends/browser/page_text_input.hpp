// A text box of the page laid over a text field of the game, so a tap on the field lands on a
// real input: a phone raises its keyboard, and what is typed can be taken from the box.
#pragma once

#include <string>

namespace eng {

class PageTextInput {
public:
    /// Adds the box to the page, hidden.
    PageTextInput();
    /// Takes it off the page.
    ~PageTextInput();
    PageTextInput(const PageTextInput&) = delete;
    PageTextInput& operator=(const PageTextInput&) = delete;

    /// Lays the box over a rectangle in CSS pixels from the viewport's top-left, and shows it.
    void Show(double left, double top, double width, double height);
    /// Hides the box, taking the focus away from it.
    void Hide();
    /// Takes the focus away from the box (a phone's keyboard goes down).
    void Blur();
    /// The box has the page's focus (the keyboard is up on a phone).
    bool focused() const;
    /// The box's text, UTF-8.
    std::string value() const;
    /// Replaces the box's text.
    void SetValue(const std::string& utf8);

    /// Whether any such box has the page's focus: keys then belong to it, not to the game.
    static bool anyFocused();

private:
    int id_;
};

}  // namespace eng
