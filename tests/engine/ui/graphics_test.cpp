// Images (fill amount and the visible part of a fill), canvas groups and draw order.
#include <vector>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
// The tests set up images, canvas groups and canvases, then query the results directly, without
// sending any touches. Fill tests compare the visible polygon with an expected one through
// ExpectShape, in coordinates where (0, 0) is the image's lower-left corner and (1, 1) its
// upper-right. Vertices must match in order as well as position, and the count is asserted first
// so that the loop cannot index past the end. The remaining tests check how group settings combine
// down the hierarchy and in which order graphics and canvases are drawn.
void ExpectShape(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-5f) << "vertex " << i;
    }
}

using GraphicsTest = UiTest;

TEST_F(GraphicsTest, FillAmountStaysWithinZeroAndOne) {
    auto* img = Element("bar")->gameObject()->AddComponent<Image>();
    // Only the first element names std::pair: the list's type is deduced from it, and the bare
    // braces after it convert to that type.
    for (auto [in, out] :
         {std::pair{0.35f, 0.35f}, {1.01f, 1.0f}, {7.0f, 1.0f}, {-0.2f, 0.0f}, {0.0f, 0.0f}}) {
        img->SetFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << in;
    }
    // Steps of 0.01 from 0.95 end at exactly 1, never above.
    img->SetFillAmount(0.95f);
    // Ten steps would reach 1.05 if each call did not clamp.
    for (int i = 0; i < 10; ++i) img->SetFillAmount(img->fillAmount() + 0.01f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(GraphicsTest, LinearFillsShowThePartFromTheirOrigin) {
    auto* img = Element("bar")->gameObject()->AddComponent<Image>();
    ExpectShape(img->VisibleShape(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});  // simple: all of it
    img->type = Image::Type::Filled;
    // This quarter fill is kept for the three origins below; only method and origin change between
    // the checks.
    img->SetFillAmount(0.25f);
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = Image::Left;
    ExpectShape(img->VisibleShape(), {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}});
    img->fillOrigin = Image::Right;
    // From the right, a quarter covers x from 1 - 0.25 = 0.75 to 1.
    ExpectShape(img->VisibleShape(), {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}});
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = Image::Top;
    // y grows upwards, so filling from the top keeps y from 0.75 to 1.
    ExpectShape(img->VisibleShape(), {{0, 0.75f}, {1, 0.75f}, {1, 1}, {0, 1}});
    img->SetFillAmount(0);
    // A zero fill yields no vertices at all, not a rectangle of zero width.
    EXPECT_TRUE(img->VisibleShape().empty());
}

TEST_F(GraphicsTest, RadialFillSweepsFromItsOrigin) {
    auto* img = Element("timer")->gameObject()->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = Image::Radial360Bottom;
    img->SetFillAmount(0.25f);
    // Clockwise from the bottom: a quarter ends at the left edge, passing the lower-left corner.
    ExpectShape(img->VisibleShape(), {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}});
    img->fillClockwise = false;
    // The same quarter mirrored: it passes the lower-right corner and ends at the right edge.
    ExpectShape(img->VisibleShape(), {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}});
    // A full clockwise sweep from the top passes all four corners and closes where it began.
    img->fillClockwise = true;
    img->fillOrigin = Image::Radial360Top;
    img->SetFillAmount(1);
    // Seven vertices: the centre, the start, four corners and the start once more to close the
    // sweep.
    ExpectShape(img->VisibleShape(), {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}});
    // An eighth from the right, anticlockwise, stops on the upper-right corner's diagonal.
    img->fillClockwise = false;
    img->fillOrigin = Image::Radial360Right;
    img->SetFillAmount(0.125f);
    // 0.125 of 360 degrees is 45, which ends exactly on the corner (1, 1). The corner is the end
    // point and must not appear twice.
    ExpectShape(img->VisibleShape(), {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}});
}

TEST_F(GraphicsTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    auto* panel = Element("panel");
    auto* row = Element("row", {}, panel);
    auto* icon = Element("icon", {}, row)->gameObject()->AddComponent<Image>();
    icon->color = Color(1, 1, 1, 0.5f);
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = row->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    // Both groups above the icon count: 0.5 * 0.4 = 0.2. The icon's own colour alpha is left out
    // here and enters in EffectiveAlpha: 0.2 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*icon->gameObject()), 0.2f);
    EXPECT_FLOAT_EQ(icon->EffectiveAlpha(), 0.1f);
    // A group applies to its own object as well, but the inner group below has no effect on the
    // panel.
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*panel->gameObject()), 0.5f);

    inner->SetEnabled(false);  // a disabled group has no say
    EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*icon->gameObject()), 0.5f);
    outer->SetAlpha(3);
    // Group alpha is clamped to 1, so a group cannot make its children more opaque than they are.
    EXPECT_FLOAT_EQ(outer->alpha(), 1.0f);

    inner->SetEnabled(true);
    inner->interactable = false;
    // One refusing group among the icon's ancestors is enough, even though the outer one allows
    // interaction. The panel sits above that group and is unaffected.
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(*icon->gameObject()));
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(*panel->gameObject()));
}

TEST_F(GraphicsTest, DrawOrderIsParentsFirstThenSiblingsInOrderSkippingHiddenOnes) {
    auto* back = Element("back")->gameObject()->AddComponent<Image>();
    auto* label = Element("label", {}, back->rectTransform())->gameObject()->AddComponent<Text>();
    auto* hidden = Element("hidden")->gameObject()->AddComponent<Image>();
    auto* off = Element("off")->gameObject()->AddComponent<Image>();
    auto* front = Element("front")->gameObject()->AddComponent<Image>();
    // Two ways to drop out of drawing: here the whole object is inactive, while "off" below stays
    // active and only its Image is disabled.
    hidden->gameObject()->SetActive(false);
    off->SetEnabled(false);
    EXPECT_EQ(canvas->GraphicsInDrawOrder(), (std::vector<Graphic*>{back, label, front}));

    front->transform()->SetSiblingIndex(0);
    // The label stays directly behind its parent in the list, since a whole subtree is drawn
    // before the next sibling.
    EXPECT_EQ(canvas->GraphicsInDrawOrder(), (std::vector<Graphic*>{front, back, label}));
}

TEST_F(GraphicsTest, OverlayCanvasesSortBySortingOrder) {
    auto* top = scene.CreateObject("top")->AddComponent<Canvas>();
    auto* bottom = scene.CreateObject("bottom")->AddComponent<Canvas>();
    auto* world = scene.CreateObject("world")->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    // Parented to the fixture's canvas, so it is drawn as part of that canvas and must not be
    // listed as an overlay of its own.
    auto* nested = scene.CreateObject("nested", canvas->transform())->AddComponent<Canvas>();
    top->sortingOrder = 5;
    bottom->sortingOrder = -1;
    // Creation order was canvas, top, bottom, so the result can only come from sortingOrder. The
    // world-space canvas is left out because of its render mode.
    EXPECT_EQ(Canvas::OverlayCanvasesInDrawOrder(scene), (std::vector<Canvas*>{bottom, canvas, top}));
    EXPECT_FALSE(nested->drivesTransform());
    top->gameObject()->SetActive(false);
    EXPECT_EQ(Canvas::OverlayCanvasesInDrawOrder(scene), (std::vector<Canvas*>{bottom, canvas}));
}
}  // namespace
