// Touches on the UI: which element a touch lands on, clicks on release over the same control,
// and the selected object.
#include "engine/ui/event_system.hpp"

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
// Taps and drags are played frame by frame against buttons on the fixture's canvas, and the tests
// read back who received them. The frames go through the EventSystem created in SetUp, and each
// button made by MakeButton appends its name to the shared clicks list when its onClick fires.
// Tests check that list together with the selected object, which changes on press, while the click
// waits for release. Some tests call Raycast directly to see which object is hit without any
// press.
class EventSystemTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        events = scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
    }

    // A 200 x 100 button centred at `at` (offset from the screen centre) that logs its clicks.
    Button* MakeButton(const std::string& name, Vec2 at, RectTransform* parent = nullptr) {
        // The layout values are anchor min, anchor max, pivot, size and anchored position. With
        // `at` = {50, 0} the button spans x 490 to 690 and y 910 to 1010 on the 1080 x 1920
        // screen.
        RectTransform* r = Element(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, at}, parent);
        // The Image gives the button a graphic for touches to land on.
        r->gameObject()->AddComponent<Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call and the reference
        // parameter.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Screen point at an offset from the centre.
    static Vec2 At(float x, float y) { return {540 + x, 960 + y}; }

    // Press and release need separate frames, since a click comes from the release that follows a
    // press on the same control.
    void Tap(Vec2 p) {
        Frame(true, p);
        Frame(false, p);
    }

    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TheTopMostElementTakesTheTouch) {
    MakeButton("under", {0, 0});
    Button* over = MakeButton("over", {50, 0});  // later sibling: drawn above
    // x = 570 lies in both buttons: "under" spans 440 to 640 and "over" 490 to 690.
    Tap(At(30, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));

    // Index 0 makes "over" the first sibling, so it is now drawn beneath "under" and loses the
    // shared area.
    over->transform()->SetSiblingIndex(0);
    Tap(At(30, 0));
    EXPECT_EQ(clicks.back(), "under");

    // A canvas with a higher sorting order covers this one, whatever the creation order.
    auto* popup = scene.CreateObject("popup")->AddComponent<Canvas>();
    popup->sortingOrder = 10;
    MakeButton("popup", {0, 0}, popup->GetComponent<RectTransform>());
    canvas->sortingOrder = 5;
    Tap(At(30, 0));
    EXPECT_EQ(clicks.back(), "popup");

    // Only the part outside the others still reaches the lower button.
    popup->gameObject()->SetActive(false);
    // x = 450 is inside "under" but left of "over", which starts at 490. The popup's button has
    // the same rectangle as "under", so the popup had to be hidden first.
    Tap(At(-90, 0));
    EXPECT_EQ(clicks.back(), "under");
}

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherItIsHit) {
    Button* button = MakeButton("button", {0, 0});
    // Created after the button, so it is drawn above it, and at 400 x 400 it covers the button
    // completely.
    RectTransform* cover = Element("cover", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {0, 0}});
    auto* coverImage = cover->gameObject()->AddComponent<Image>();
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();

    struct Case {
        const char* what;
        bool raycastTarget, blocks, active;
        float alpha;
        bool clicked;
    };
    // The first case is the baseline that blocks; each later one changes a single setting from it.
    // Alpha 0 lets touches through while 0.05 still blocks, so being hard to see is not enough.
    for (const Case& c : {Case{"an image over it blocks", true, true, true, 1, false},
                          Case{"unless it is no raycast target", false, true, true, 1, true},
                          Case{"or its group blocks no raycasts", true, false, true, 1, true},
                          Case{"or its group is faded out", true, true, true, 0, true},
                          Case{"a faint group still blocks", true, true, true, 0.05f, false},
                          Case{"or the cover is hidden", true, true, false, 1, true}}) {
        // All four settings are written on each pass, so nothing carries over from the case
        // before.
        coverImage->raycastTarget = c.raycastTarget;
        group->blocksRaycasts = c.blocks;
        group->SetAlpha(c.alpha);
        cover->gameObject()->SetActive(c.active);
        clicks.clear();
        Tap(At(0, 0));
        EXPECT_EQ(!clicks.empty(), c.clicked) << c.what;
        // Selection has to follow the click both ways. The faint-group case runs right after one
        // that selected the button, so the blocked tap must also take that selection away.
        EXPECT_EQ(EventSystem::current()->currentSelectedGameObject() == button->gameObject(), c.clicked)
            << c.what;
    }
}

TEST_F(EventSystemTest, ClicksOnReleaseOverTheButtonPressed) {
    Button* a = MakeButton("a", {0, 0});
    MakeButton("b", {0, 300});

    Frame(true, At(0, 0));
    EXPECT_TRUE(clicks.empty());  // pressing alone does not click
    EXPECT_EQ(events->currentSelectedGameObject(), a->gameObject());
    Frame(true, At(0, 300));  // dragged onto b
    // Only the release point counts: passing over b neither clicks b nor cancels a. The offset
    // (10, 10) is within a's half size of 100 x 50.
    Frame(true, At(10, 10));  // and back
    Frame(false, At(10, 10));
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    clicks.clear();
    Frame(true, At(0, 0));
    Frame(false, At(0, 300));  // released over another button
    EXPECT_TRUE(clicks.empty());

    Frame(true, At(0, 600));  // pressed on empty screen
    // The previous press left a selected, so null here shows that pressing on empty screen clears
    // the selection.
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    Frame(false, At(0, 0));  // released over a
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ALabelOnAButtonPassesTheTouchToTheButton) {
    Button* b = MakeButton("play", {0, 0});
    // Anchors from corner to corner with a zero size delta make the label fill the button, so no
    // point of the button is left uncovered.
    RectTransform* label =
        Element("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, b->GetComponent<RectTransform>());
    label->gameObject()->AddComponent<Text>()->raycastTarget = true;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    // Raycast reports the label itself; the button gets the click as the label's ancestor, not as
    // the object hit.
    EXPECT_EQ(EventSystem::Raycast(scene, At(0, 0)), label->gameObject());
}

TEST_F(EventSystemTest, ANonInteractableButtonTakesTouchesButDoesNothing) {
    Button* below = MakeButton("below", {0, 0});
    // Same rectangle as "below" and created later, so b takes the tap. "below" staying unclicked
    // shows that a disabled button still swallows touches.
    Button* b = MakeButton("b", {0, 0});
    b->interactable = false;
    Tap(At(0, 0));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    b->interactable = true;
    // The button's own flag is on again, so the refusal now comes from the group alone, which here
    // sits on the button's own object.
    b->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap(At(0, 0));
    EXPECT_TRUE(clicks.empty());
    b->Click();  // called from code: still refused
    EXPECT_TRUE(clicks.empty());
    below->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
}

TEST_F(EventSystemTest, AButtonScaledToNothingCannotBeHit) {
    Button* b = MakeButton("pop", {0, 0});
    b->transform()->SetLocalScale({0, 0, 0});
    EXPECT_EQ(EventSystem::Raycast(scene, At(0, 0)), nullptr);
    b->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // At half scale the button is 100 wide and reaches 50 from its centre, so offset 40 hits and
    // 60 misses.
    EXPECT_EQ(EventSystem::Raycast(scene, At(40, 0)), b->gameObject());
    EXPECT_EQ(EventSystem::Raycast(scene, At(60, 0)), nullptr);
}

TEST_F(EventSystemTest, PointerOverUIFollowsThePointer) {
    MakeButton("b", {0, 0});
    // The pointer is up in both frames: hovering is tracked without a press.
    Frame(false, At(0, 0));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Frame(false, At(0, 500));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(EventSystemTest, AHandlerMayDestroyItsOwnButton) {
    Button* b = MakeButton("once", {0, 0});
    // MakeButton's logging listener is already attached, so the one click is both recorded and
    // destroys the button. The second tap must then find nothing to click or select.
    b->onClick.AddListener([this, b] { scene.Destroy(b->gameObject()); });
    Tap(At(0, 0));
    Tap(At(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"once"}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}
}  // namespace
