// The text field: focus from a tap, typed UTF-8, Backspace, the limit, Enter.
#include "engine/ui/input_field.hpp"

#include <string>
#include <vector>

#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
// A tap or ActivateInputField gives the field focus, and text and keys are then fed in one frame
// at a time. The tests follow the stored text, the text component, the placeholder and the strings
// that onEndEdit reports, which SetUp collects in `ended`. An edit ends through Enter or a tap
// elsewhere, and both also take the focus away.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
        RectTransform* r = Element("name", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, 0}});
        r->gameObject()->AddComponent<Image>();
        field = r->gameObject()->AddComponent<InputField>();
        field->textComponent = Element("text", {}, r)->gameObject()->AddComponent<Text>();
        field->placeholder = Element("hint", {}, r)->gameObject();
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    }

    // One frame with typed text and keys, pointer up.
    void Type(const std::string& utf8, std::vector<Key> keys = {}) {
        Input::BeginFrame(false, {0, 0});
        Input::Type(utf8);
        for (Key k : keys) Input::PressKey(k);
        scene.Frame(1.0f / 60.0f);
    }
    void TapAt(Vec2 p) {
        Frame(true, p);
        Frame(false, p);
    }

    EventSystem* events = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypesOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    // The centre of the 400 x 80 field.
    TapAt({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), field->gameObject());
    Type("Zoë");
    Type(" 😀\n\t");  // control characters come as keys, not text
    EXPECT_EQ(field->text(), "Zoë 😀");
    EXPECT_EQ(field->textComponent->text, "Zoë 😀");
    EXPECT_FALSE(field->placeholder->activeSelf());
}

TEST_F(InputFieldTest, BackspaceRemovesOneCodepoint) {
    field->ActivateInputField();
    Type("añ€😀");
    // The five presses remove 4, 3, 2 and 1 bytes, and the last one finds the text already empty
    // and changes nothing.
    for (const char* expected : {"añ€", "añ", "a", "", ""}) {
        Type("", {Key::Backspace});
        EXPECT_EQ(field->text(), expected);
    }
    EXPECT_TRUE(field->placeholder->activeSelf());
}

TEST_F(InputFieldTest, TheLimitCountsCodepoints) {
    field->characterLimit = 4;
    field->ActivateInputField();
    Type("ŽŽŽ");
    // Only one place is left, so the first € is kept and the second dropped; the input is cut, not
    // refused as a whole. The result is 4 codepoints but 9 bytes.
    Type("€€");
    EXPECT_EQ(field->text(), "ŽŽŽ€");
    Type("", {Key::Backspace});
    Type("xy");
    EXPECT_EQ(field->text(), "ŽŽŽx");
    // The limit also applies to text set from code.
    field->SetText("ábcdef");
    EXPECT_EQ(field->text(), "ábcd");
}

TEST_F(InputFieldTest, EnterOrTappingElsewhereEndsTheEdit) {
    TapAt({540, 960});
    // Text and Enter arrive in the same frame; the text has to be applied first for "Max" to be
    // reported.
    Type("Max", {Key::Enter});
    EXPECT_EQ(ended, (std::vector<std::string>{"Max"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Type("more");
    EXPECT_EQ(field->text(), "Max");

    TapAt({540, 960});
    // Focusing again keeps the old text, so this appends to "Max".
    Type("!");
    // Outside the field, which spans x 340 to 740 and y 920 to 1000.
    TapAt({100, 100});  // empty screen: focus leaves, the edit ends once
    EXPECT_EQ(ended, (std::vector<std::string>{"Max", "Max!"}));
    EXPECT_FALSE(field->isFocused());

    field->interactable = false;
    TapAt({540, 960});
    EXPECT_FALSE(field->isFocused());
}
}  // namespace
