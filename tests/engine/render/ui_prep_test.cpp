// The UI's triangles: images cover their rectangles in target pixels, fills show only their
// part, text is laid out with the atlas's own glyph measures, and world-space labels are
// projected through the main view (or left out behind it).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/services.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/camera.hpp"

namespace {

using namespace eng;

struct Box {
    // The limits start inside out, so the first vertex replaces all four. For an empty mesh they
    // stay that way, so tests of empty drawings look at the vertices or indices instead.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Box Bounds(const UiMesh& ui) {
    Box b;
    for (const auto& v : ui.vertices) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
    }
    return b;
}

class UiDrawing : public ::testing::Test {
protected:
    // Elements without a parent of their own hang below this canvas, so it must exist before a
    // test calls Element.
    void SetUp() override { canvas_ = scene_.CreateObject("Canvas")->AddComponent<Canvas>(); }
    RectTransform* Element(Vec2 size, Vec2 position, Transform* parent = nullptr) {
        auto* r = scene_.CreateObject("Element", parent ? parent : canvas_->transform())
                      ->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return r;
    }
    // This runs a full Prepare and returns a reference to the renderer's own mesh. Tests finish
    // reading one result before they call Draw again, and looping straight over Draw().vertices is
    // sound because no temporary is involved.
    const UiMesh& Draw(Vec2 target = {400, 300}) { return renderer_.Prepare(scene_, target).ui; }

    // Members are built in this order and destroyed in reverse, so the 400 x 300 screen is in
    // place before the scene and renderer exist and outlasts them both.
    ServicesScope services_{{.screen = {400, 300}}};
    Scene scene_;
    Renderer renderer_;
    Canvas* canvas_ = nullptr;
};

TEST_F(UiDrawing, AnImageCoversItsRectangleInTargetPixels) {
    Element({100, 50}, {0, 0})->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0, 0.5f);
    struct Case {
        // The element is centred on the screen: 100 x 50 around (200, 150) gives x 150 to 250 and
        // y 125 to 175. A target twice the screen's size doubles every coordinate.
        Vec2 target;
        Box expected;
    } cases[] = {{{400, 300}, {150, 125, 250, 175}}, {{800, 600}, {300, 250, 500, 350}}};
    for (const auto& c : cases) {
        const UiMesh& ui = Draw(c.target);
        ASSERT_EQ(ui.indices.size(), 6u);
        Box b = Bounds(ui);
        EXPECT_FLOAT_EQ(b.x0, c.expected.x0);
        EXPECT_FLOAT_EQ(b.y0, c.expected.y0);
        EXPECT_FLOAT_EQ(b.x1, c.expected.x1);
        EXPECT_FLOAT_EQ(b.y1, c.expected.y1);
        EXPECT_EQ(ui.vertices[0].color[0], 255);
        // Half of 255 is 127.5, which is rounded up to 128 rather than cut to 127.
        EXPECT_EQ(ui.vertices[0].color[3], 128);
    }
}

TEST_F(UiDrawing, ACanvasGroupFadesEverythingBelowItAndHidesItAtZero) {
    RectTransform* panel = Element({200, 100}, {0, 0});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Element({50, 50}, {0, 0}, panel->transform())->gameObject()->AddComponent<Image>()->color =
        Color(1, 1, 1, 0.8f);
    group->SetAlpha(0.5f);
    const UiMesh& ui = Draw();
    // The panel has no image of its own, so these four vertices are the child's and the fade they
    // carry came down from the parent.
    ASSERT_EQ(ui.vertices.size(), 4u);
    EXPECT_EQ(ui.vertices[0].color[3], 102);  // 0.8 x 0.5
    group->SetAlpha(0);
    // At zero alpha the subtree adds no vertices at all, rather than invisible ones that would
    // still have to be drawn.
    EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(UiDrawing, AFilledImageDrawsOnlyItsVisiblePartAndNothingWhenEmpty) {
    auto* image = Element({100, 50}, {0, 0})->gameObject()->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of the 100 pixels is 25, measured from the left edge at 150 because the origin is
    // left at its default, so the visible part ends at 175.
    image->SetFillAmount(0.25f);
    Box b = Bounds(Draw());
    EXPECT_FLOAT_EQ(b.x0, 150);
    EXPECT_FLOAT_EQ(b.x1, 175);
    image->SetFillAmount(0);
    EXPECT_TRUE(Draw().indices.empty());
}

TEST_F(UiDrawing, AnUnknownSpriteDrawsAPlainRectangleAndAKnownOneItsOwnTexels) {
    auto* image = Element({10, 10}, {0, 0})->gameObject()->AddComponent<Image>();
    image->sprite = "no such sprite";
    UvRect white = renderer_.atlas().white();
    // An unknown name falls back to the atlas's white area, where the image's colour comes out
    // unchanged. The u must lie within that area but need not be at its edge.
    EXPECT_GE(Draw().vertices[0].u, white.u0);
    EXPECT_LE(Draw().vertices[0].u, white.u1);
    image->sprite = "circle";
    const Sprite* circle = renderer_.atlas().sprite("circle");
    ASSERT_NE(circle, nullptr);
    // Both limits start at the wrong end of the 0 to 1 range, so the loop narrows them to the
    // smallest and largest u in use.
    float u0 = 1, u1 = 0;
    for (const auto& v : Draw().vertices) u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
    EXPECT_FLOAT_EQ(u0, circle->uv.u0);
    EXPECT_FLOAT_EQ(u1, circle->uv.u1);
}

TEST_F(UiDrawing, ASlicedSpriteKeepsItsCornersWhateverTheSize) {
    const Sprite* rounded = renderer_.atlas().sprite("rounded");
    ASSERT_NE(rounded, nullptr);
    ASSERT_GT(rounded->border, 0);
    auto* image = Element({300, 80}, {0, 0})->gameObject()->AddComponent<Image>();
    image->sprite = "rounded";
    const UiMesh& ui = Draw();
    // Nine patches share a grid of 4 x 4 vertices, stored row by row, so vertices 0 to 3 are one
    // row from left to right. Each patch takes 6 indices.
    ASSERT_EQ(ui.vertices.size(), 16u);
    ASSERT_EQ(ui.indices.size(), 9u * 6);
    // The grid's second column sits one border in from the left edge (50), in any width.
    EXPECT_FLOAT_EQ(ui.vertices[1].x - ui.vertices[0].x, rounded->border);
    EXPECT_FLOAT_EQ(ui.vertices[3].x - ui.vertices[2].x, rounded->border);
    EXPECT_FLOAT_EQ(ui.vertices[0].x, 50);
    EXPECT_FLOAT_EQ(ui.vertices[3].x, 350);
    // An element smaller than two borders shares its size between the corners.
    image->rectTransform()->SetSizeDelta({20, 20});
    const UiMesh& small = Draw();
    // At 20 pixels wide each corner gets 10, so the two inner columns meet in the middle and the
    // centre patch has no width. Full borders would cross over.
    EXPECT_FLOAT_EQ(small.vertices[1].x, small.vertices[2].x);

    // A bar filled from the right keeps round corners on its filled part.
    image->rectTransform()->SetSizeDelta({300, 80});
    image->type = Image::Type::Filled;
    image->fillOrigin = Image::Right;
    image->SetFillAmount(0.5f);
    // Half of 300 pixels, kept from the right edge at 350, starts at 200. The grid is laid over
    // the shortened bar; cutting the full one there would leave a square left end.
    const UiMesh& bar = Draw();
    ASSERT_EQ(bar.vertices.size(), 16u);
    EXPECT_FLOAT_EQ(bar.vertices[0].x, 200);
    EXPECT_FLOAT_EQ(bar.vertices[1].x - bar.vertices[0].x, rounded->border);
    EXPECT_FLOAT_EQ(bar.vertices[3].x, 350);
}

TEST_F(UiDrawing, TextUsesTheAtlasMeasuresAndDrawsAQuadPerVisibleGlyph) {
    // No frame has been drawn yet, so creating the renderer is what makes its atlas the current
    // font measures. Layout and drawing then agree on widths.
    EXPECT_EQ(&FontMetrics::current(), &renderer_.atlas());
    RectTransform* r = Element({300, 60}, {0, 0});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "Wide  World";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleLeft;
    const UiMesh& ui = Draw();
    EXPECT_EQ(ui.indices.size(), 9u * 6);  // two spaces draw nothing
    // Letters have a dark rim by default, reaching less far than the field's margin.
    for (const auto& v : ui.vertices) {
        // The mode carries the rim as well as the kind of drawing: text without a rim has exactly
        // 1, as checked at the end, and a rim adds a fraction below 0.5.
        EXPECT_GT(v.mode, 1.0f);
        EXPECT_LT(v.mode, 1.5f);
        EXPECT_GT(v.outline[3], 0);
    }
    Box b = Bounds(ui);
    // The line starts at the box's left edge (50) and is as wide as the atlas says.
    float width = MeasureText("Wide  World", 30, renderer_.atlas());
    // Glyph quads include a margin around the letter, so their edges may miss the measured line by
    // a few pixels: 4.5 on the left and 9 on the right at size 30.
    EXPECT_NEAR(b.x0, 50, 30 * 0.15f);
    EXPECT_NEAR(b.x1, 50 + width, 30 * 0.3f);
    EXPECT_GT(b.y0, 150 - 30);
    EXPECT_LT(b.y1, 150 + 30);

    text->outlineWidth = 0;
    for (const auto& v : Draw().vertices) {
        EXPECT_EQ(v.mode, 1.0f);
        EXPECT_EQ(v.outline[3], 0);
    }
}

TEST_F(UiDrawing, WorldSpaceLabelsFollowTheMainViewAndVanishBehindIt) {
    GameObject* eye = scene_.CreateObject("Camera");
    // An unturned camera looks along +z, so the label at z = 0 is 10 units in front of it.
    eye->transform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    GameObject* label = scene_.CreateObject("Label");
    auto* world = label->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    label->transform()->SetLocalPosition({2, 1, 0});
    auto* r = scene_.CreateObject("Text", label->transform())->AddComponent<RectTransform>();
    // On a world-space canvas, sizes are in world units: the box is 2 x 1 units and the letters
    // are 0.8 units high, not pixels.
    r->SetSizeDelta({2, 1});
    auto* text = r->gameObject()->AddComponent<Text>();
    text->text = "42";
    text->fontSize = 0.8f;
    text->alignment = TextAnchor::MiddleCenter;
    Box b = Bounds(Draw());
    // The screen and Draw's default target are both 400 x 300, so the projected point compares
    // directly with the mesh's target pixels.
    Vec3 at = camera->WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR((b.x0 + b.x1) / 2, at.x, 3);
    EXPECT_NEAR((b.y0 + b.y1) / 2, at.y, 6);
    // At z = -20 the label is 10 units behind the camera. Projecting it anyway could put a
    // mirrored copy on the screen, so it must give no triangles.
    label->transform()->SetLocalPosition({2, 1, -20});
    EXPECT_TRUE(Draw().indices.empty());
}

TEST_F(UiDrawing, TheAtlasHasEveryLetterOfCrowdNamesAndFallsBackToAQuestionMark) {
    const UiAtlas& atlas = renderer_.atlas();
    for (char32_t cp : {U'A', U'z', U'0', U'ş', U'Ğ', U'ı', U'İ', U'é', U'ß', U'€'})
        EXPECT_TRUE(atlas.glyph(cp).visible);
    EXPECT_FALSE(atlas.glyph(U' ').visible);
    // A space has no quad but must still move the pen, or words would run together.
    EXPECT_GT(atlas.Advance(U' ', 10), 0);
    const Glyph& missing = atlas.glyph(U'\u4E00');
    EXPECT_EQ(missing.uv.u0, atlas.glyph(U'?').uv.u0);

    // A glyph's field is where its region says, the right way up: inside the letter in the
    // middle of an "I", outside in the margin, and an "L" has its foot at the bottom.
    auto fieldAt = [&](const Glyph& g, float s, float t) {
        // s and t run from 0 to 1 across the glyph's region and are turned into atlas pixels. The
        // fourth channel holds the field, with higher values further inside the letter.
        int x = static_cast<int>((g.uv.u0 + (g.uv.u1 - g.uv.u0) * s) * UiAtlas::kSize);
        int y = static_cast<int>((g.uv.v0 + (g.uv.v1 - g.uv.v0) * t) * UiAtlas::kSize);
        return atlas.bitmap().at(x, y)[3];
    };
    const Glyph& i = atlas.glyph(U'I');
    EXPECT_GT(fieldAt(i, 0.5f, 0.5f), 160);
    EXPECT_LT(fieldAt(i, 0.02f, 0.02f), 60);
    const Glyph& l = atlas.glyph(U'L');
    // At 60% of the width an "L" has ink in its foot but not beside its stem. An upside-down glyph
    // would swap these two results and fail both.
    EXPECT_GT(fieldAt(l, 0.6f, 0.2f), 128);
    EXPECT_LT(fieldAt(l, 0.6f, 0.8f), 128);
}

}  // namespace
