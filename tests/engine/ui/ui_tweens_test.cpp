// UI tweens: fade, size and anchored position reach their targets and can be killed.
#include "engine/ui/ui_tweens.hpp"

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using namespace eng::test;

namespace {
using UiTweenTest = UiTest;

// With zero anchors and pivot, the anchored position is the panel's lower left corner, so the
// final rect follows directly: (110, 210) plus (300, 150) gives (410, 360).
TEST_F(UiTweenTest, FadeSizeMoveAndColourReachTheirTargets) {
    RectTransform* panel = Element("panel", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 10}});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* img = panel->gameObject()->AddComponent<Image>();
    group->SetAlpha(0);
    bool faded = false;
    TweenFade(scene.tweens(), group, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] { faded = true; });
    TweenSize(scene.tweens(), panel, {300, 150}, 0.1f).SetEase(Ease::Linear);
    TweenAnchorPos(scene.tweens(), panel, {110, 210}, 0.1f).SetEase(Ease::Linear);
    TweenColor(scene.tweens(), img, Color(1, 0, 0, 0.5f), 0.1f).SetEase(Ease::Linear);

    // Half of 0.1 s under linear easing is the midpoint of each tween: width 100 to 300 gives 200,
    // y 10 to 210 gives 110, and green 1 to 0 gives 0.5.
    scene.Frame(0.05f);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(panel->sizeDelta().x, 200, 1e-3f);
    EXPECT_NEAR(panel->anchoredPosition().y, 110, 1e-3f);
    EXPECT_NEAR(img->color.g, 0.5f, 1e-5f);
    EXPECT_FALSE(faded);

    // The total is now 0.11 s, past the end, so the exact comparisons show that the overshoot is
    // clamped to the targets.
    scene.Frame(0.06f);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(panel->sizeDelta(), (Vec2{300, 150}));
    ExpectRect(panel->WorldRect(), 110, 210, 410, 360);
    EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f));
}

TEST_F(UiTweenTest, KillingOrDestroyingTheTargetStopsItsTween) {
    RectTransform* a = Element("a");
    RectTransform* b = Element("b");
    auto* fading = a->gameObject()->AddComponent<CanvasGroup>();
    TweenFade(scene.tweens(), fading, 0, 1).SetEase(Ease::Linear);
    TweenSize(scene.tweens(), b, {0, 0}, 1).SetEase(Ease::Linear);
    scene.Frame(0.25f);
    // Kill takes the target as its key and returns how many tweens it ended. Alpha must then stay
    // at the 0.75 reached after a quarter of its second.
    EXPECT_EQ(scene.tweens().Kill(fading), 1);
    scene.Destroy(b->gameObject());  // gone at the end of the next frame
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    EXPECT_NEAR(fading->alpha(), 0.75f, 1e-5f);
    // Only 0.75 s of the 1 s tween on b has run, so an empty list means that destroying b ended
    // it, not its running out.
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}
}  // namespace
