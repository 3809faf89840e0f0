/*
 * Each PageTextInput drives one HTML input element through an integer handle. The constructor's
 * script stores the element in Module.throngTextInputs and returns its index, and the instance
 * methods pass that index back to small scripts that look the element up. The list is shared by
 * every box, which is how the static anyFocused can answer for all of them without an instance.
 * Text crosses between the page and C++ as zero-terminated UTF-8 in the program's memory.
 */
#include "engine/backends/browser/page_text_input.hpp"

#include <emscripten/emscripten.h>

namespace eng {

namespace {
// Invisible: the game draws the field; the box only takes the tap and the typing. 16px text keeps
// phones from zooming in on focus; Enter ends the edit as it does on a desktop.
EM_JS(int, text_input_create, (), {
    const box = document.createElement('input');
    box.type = 'text';
    box.className = 'throng-text-input';
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocapitalize', 'words');
    box.setAttribute('enterkeyhint', 'done');
    box.style.cssText = 'position:fixed;display:none;margin:0;padding:0;border:0;outline:none;' +
                        'opacity:0;background:transparent;color:transparent;caret-color:transparent;' +
                        'font-size:16px;z-index:10;touch-action:manipulation';
    box.addEventListener(
        'keydown', function(e) {
            if (e.key == 'Enter') box.blur();
        });
    document.body.appendChild(box);
    const boxes = (Module.throngTextInputs = Module.throngTextInputs || []);
    boxes.push(box);
    return boxes.length - 1;
});

// Only the element leaves the page. Its slot in the list stays, because taking it out would shift
// the later indices that other boxes hold as id_.
EM_JS(void, text_input_remove, (int id), {
    const box = Module.throngTextInputs[id];
    if (box && box.parentNode) box.parentNode.removeChild(box);
});

EM_JS(void, text_input_show, (int id, double left, double top, double width, double height), {
    const s = Module.throngTextInputs[id].style;
    s.left = left + 'px';
    s.top = top + 'px';
    s.width = width + 'px';
    s.height = height + 'px';
    s.display = 'block';
});

// The focus is dropped only when this box has it, so hiding one box does not end typing in
// another.
EM_JS(void, text_input_hide, (int id), {
    const box = Module.throngTextInputs[id];
    if (document.activeElement == box) box.blur();
    box.style.display = 'none';
});

EM_JS(void, text_input_blur, (int id), {
    const box = Module.throngTextInputs[id];
    if (document.activeElement == box) box.blur();
});

EM_JS(int, text_input_focused, (int id), { return document.activeElement == Module.throngTextInputs[id]; });

// The empty list stands in until the first box is created. A focused element that is not a box
// gives -1, so the result is 0.
EM_JS(int, any_text_input_focused, (),
      { return (Module.throngTextInputs || []).indexOf(document.activeElement) >= 0; });

EM_JS(int, text_input_value_bytes, (int id), { return lengthBytesUTF8(Module.throngTextInputs[id].value); });

EM_JS(void, text_input_copy_value, (int id, char* out, int size),
      { stringToUTF8(Module.throngTextInputs[id].value, out, size); });

EM_JS(void, text_input_set_value, (int id, const char* text),
      { Module.throngTextInputs[id].value = UTF8ToString(text); });
}  // namespace

PageTextInput::PageTextInput() : id_(text_input_create()) {}

PageTextInput::~PageTextInput() { text_input_remove(id_); }

void PageTextInput::Show(double left, double top, double width, double height) {
    text_input_show(id_, left, top, width, height);
}

void PageTextInput::Hide() { text_input_hide(id_); }

void PageTextInput::Blur() { text_input_blur(id_); }

bool PageTextInput::focused() const { return text_input_focused(id_) != 0; }

std::string PageTextInput::value() const {
    // The byte count leaves out the terminating zero that stringToUTF8 writes, so one byte is
    // added for it and removed after the copy: "né" takes 3 bytes, the buffer 4, and the result is
    // 3 long again.
    std::string text(static_cast<size_t>(text_input_value_bytes(id_)) + 1, '\0');
    text_input_copy_value(id_, text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

void PageTextInput::SetValue(const std::string& utf8) { text_input_set_value(id_, utf8.c_str()); }

bool PageTextInput::anyFocused() { return any_text_input_focused() != 0; }

}  // namespace eng
