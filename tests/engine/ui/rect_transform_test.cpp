// Rectangle layout: anchors, pivots, nesting, canvas scaling, Transform scale and rotation,
// and keeping the anchored position in step with the Transform.
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
struct RectCase {
    const char* what;
    Layout layout;
    Rect expected;  // screen pixels on the 1080 x 1920 canvas
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleOnTheScreen) {
    const RectCase& c = GetParam();
    Rect r = Element("e", c.layout)->WorldRect();
    ExpectRect(r, c.expected.xMin(), c.expected.yMin(), c.expected.xMax(), c.expected.yMax());
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(RectCase{"centred point anchor",
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
                               {440, 910, 200, 100}},
                      RectCase{"top-right corner, pivot in the corner",
                               {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}},
                               {870, 1800, 200, 100}},
                      RectCase{"bottom-left corner, centred pivot",
                               {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {60, 40}},
                               {10, 15, 100, 50}},
                      RectCase{"stretched both ways with a margin",
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
                               {20, 20, 1040, 1880}},
                      RectCase{"stretched across, pivot at the bottom",
                               {{0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-100, 50}, {0, 30}},
                               {50, 990, 980, 50}},
                      RectCase{"stretched along the top edge, moved off-centre",
                               {{0.25f, 1}, {0.75f, 1}, {0.5f, 1}, {0, 80}, {100, -5}},
                               {370, 1835, 540, 80}}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, ChildLaysOutInItsParentsRectangle) {
    // Panel: 400 x 300 with its pivot at its lower-left corner on the screen centre.
    auto* panel = Element("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}, {0, 0}});
    ExpectRect(panel->WorldRect(), 540, 960, 940, 1260);
    // A strip down the panel's right edge, 10 px in from top and bottom.
    auto* strip = Element("strip", {{1, 0}, {1, 1}, {1, 0.5f}, {50, -20}, {0, 0}}, panel);
    ExpectRect(strip->WorldRect(), 890, 970, 940, 1250);
    EXPECT_EQ(strip->size(), (Vec2{50, 280}));

    // Resizing the parent re-lays the child out at its next query.
    panel->SetSizeDelta({600, 500});
    ExpectRect(strip->WorldRect(), 1090, 970, 1140, 1450);
}

TEST_F(RectTransformTest, CanvasScaleMapsAuthoredUnitsToPixels) {
    struct Case {
        Vec2 pixels;
        float match;
        float scale;
    };
    canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1080, 1920};
    for (Case c : {Case{{1080, 1920}, 0, 1}, Case{{540, 960}, 0, 0.5f}, Case{{540, 960}, 1, 0.5f},
                   Case{{1080, 960}, 0, 1}, Case{{1080, 960}, 1, 0.5f}, Case{{1080, 960}, 0.5f, 0.70710678f},
                   Case{{2160, 3840}, 0.3f, 2}}) {
        canvas->SetPixelSize(c.pixels);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f)
            << c.pixels.x << "x" << c.pixels.y << " match " << c.match;
    }

    // A layout authored for 1080 x 1920 lands on the same spot of a 540 x 960 screen.
    canvas->matchWidthOrHeight = 0;
    canvas->SetPixelSize({540, 960});
    auto* badge = Element("badge", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}});
    ExpectRect(badge->WorldRect(), 435, 900, 535, 950);
    EXPECT_EQ(canvasRect()->size(), (Vec2{1080, 1920}));
}

TEST_F(RectTransformTest, FollowsItsAnchorsWhenTheScreenChanges) {
    auto* badge = Element("badge", {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}});
    badge->WorldRect();
    Input::SetScreenSize({1920, 1080});
    ExpectRect(badge->WorldRect(), 1710, 960, 1910, 1060);
    EXPECT_EQ(badge->anchoredPosition(), (Vec2{-10, -20}));
}

TEST_F(RectTransformTest, TransformScaleAndRotationTurnAboutThePivot) {
    auto* corner = Element("corner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}});
    corner->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(corner->WorldRect(), 540, 960, 740, 1060);

    auto* centred = Element("centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}});
    centred->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(centred->WorldRect(), 515, 947.5f, 565, 972.5f);

    centred->transform()->SetLocalScale({1, 1, 1});
    centred->transform()->SetLocalEulerAngles({0, 0, 90});
    ExpectRect(centred->WorldRect(), 515, 910, 565, 1010);
    EXPECT_TRUE(centred->ContainsPoint({540, 1000}));  // inside once turned
    EXPECT_FALSE(centred->ContainsPoint({585, 960}));  // inside only before turning

    centred->transform()->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(centred->ContainsPoint({540, 960}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* label = Element("label", {{0, 1}, {0, 1}, {0.5f, 0.5f}, {100, 40}, {0, 0}});
    // Placed by its world position in screen pixels, as screen-following labels are.
    label->transform()->SetPosition({300, 1500, 7});
    EXPECT_EQ(label->anchoredPosition(), (Vec2{300, -420}));
    ExpectRect(label->WorldRect(), 250, 1480, 350, 1520);
    EXPECT_FLOAT_EQ(label->transform()->position().z, 7);

    // From then on it keeps that offset from its anchor.
    Input::SetScreenSize({1080, 2000});
    ExpectRect(label->WorldRect(), 250, 1560, 350, 1600);
}

TEST_F(RectTransformTest, SizeAndOffsetsOfAStretchedRectangle) {
    auto* bar = Element("bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 10}});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(bar->size().x, 300);
    EXPECT_FLOAT_EQ(bar->sizeDelta().x, -780);
    ExpectRect(bar->WorldRect(), 390, 10, 690, 50);

    bar->SetOffsetMin({20, 0});
    bar->SetOffsetMax({-30, 60});
    ExpectRect(bar->WorldRect(), 20, 0, 1050, 60);
    EXPECT_EQ(bar->offsetMin(), (Vec2{20, 0}));
    EXPECT_EQ(bar->offsetMax(), (Vec2{-30, 60}));

    // A new pivot keeps the anchored position: the rectangle moves, not the pivot point.
    Vec2 before = bar->anchoredPosition();
    bar->SetPivot({0, 0});
    EXPECT_EQ(bar->anchoredPosition(), before);
}

TEST_F(RectTransformTest, CopyUnderANewParentKeepsItsAnchoredPosition) {
    GameObject* tpl = scene.CreateTemplate("tpl");
    auto* r = tpl->AddComponent<RectTransform>();
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    r->SetSizeDelta({120, 60});
    r->SetAnchoredPosition({10, -10});

    GameObject* copy = scene.Instantiate(tpl, canvas->transform());
    auto* cr = copy->GetComponent<RectTransform>();
    ExpectRect(cr->WorldRect(), 10, 1850, 130, 1910);

    // Placed at a world position instead: that position wins.
    GameObject* placed = scene.Instantiate(tpl, {500, 500, 0}, Quat::identity(), canvas->transform());
    ExpectRect(placed->GetComponent<RectTransform>()->WorldRect(), 500, 440, 620, 500);
}
}  // namespace

namespace {
TEST(RectTransformInBuiltScene, LayoutSetWhileTheSceneIsBuiltHoldsOnceItWakes) {
    ServicesScope services{{.screen = {1080, 1920}}};
    Scene scene;
    RectTransform* badge = nullptr;
    scene.RegisterScene(0, [&](Scene& s) {
        // Nothing wakes while a scene is built: the canvas has no rectangle of its own yet.
        GameObject* root = s.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        badge = s.CreateObject("badge", root->transform())->AddComponent<RectTransform>();
        badge->SetAnchors({1, 1}, {1, 1});
        badge->SetPivot({1, 1});
        badge->SetSizeDelta({200, 100});
        badge->SetAnchoredPosition({-10, -20});
    });
    scene.LoadSceneNow(0);
    ExpectRect(badge->WorldRect(), 870, 1800, 1070, 1900);
    EXPECT_EQ(scene.registry<Canvas>().items().size(), 1u);
}
}  // namespace
