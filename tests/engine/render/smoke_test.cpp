// Draws the demo scene offscreen and looks at the picture: the crowds show in their colours
// where the camera sees them, and the HUD's text and joystick are drawn.
#include <gtest/gtest.h>

#include "demo_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/io/input.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "offscreen_fixture.hpp"

namespace {

using namespace eng;

struct Picture {
    Bitmap image;
    int drawCalls = 0;
};

/// Counts pixels in a square around p whose strongest channel is channel, clearly so.
int Dominant(const Bitmap& b, Vec2 p, int half, int channel) {
    int n = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y)
        for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= b.width || y >= b.height) continue;
            const uint8_t* px = b.at(x, y);
            int c = px[channel], o1 = px[(channel + 1) % 3], o2 = px[(channel + 2) % 3];
            if (c > o1 + 40 && c > o2 + 40) ++n;
        }
    return n;
}

class RenderSmoke : public OffscreenTest {
protected:
    static constexpr int kWidth = 360, kHeight = 640;

    Picture Draw(Scene& scene) {
        Picture out;
        Input::SetScreenSize({kWidth, kHeight});
        std::string error;
        RenderTarget target;
        EXPECT_TRUE(target.Create(kWidth, kHeight, 4, &error)) << error;
        EXPECT_TRUE(renderer_.AttachGl(&error)) << error;
        renderer_.Prepare(scene, {kWidth, kHeight});
        target.Bind();
        out.drawCalls = renderer_.Submit();
        out.image = target.Read();
        return out;
    }

    Renderer renderer_;
};

TEST_F(RenderSmoke, CrowdsShowInTheirColoursWhereTheCameraSeesThem) {
    Scene scene;
    demo::AddDemoMeshes(renderer_.meshes());
    const Vec3 red{-7, 0, 6}, green{7, 0, 6}, blue{0, 0, -4};
    demo::DemoScene d = demo::BuildDemoScene(scene, {{red, Color(0.9f, 0.1f, 0.1f), 40},
                                                     {green, Color(0.1f, 0.8f, 0.1f), 40},
                                                     {blue, Color(0.1f, 0.2f, 0.95f), 40}});
    scene.Frame(1.0f / 60);
    Picture pic = Draw(scene);
    std::string path = ::testing::TempDir() + "render_smoke.png";
    ASSERT_TRUE(WritePng(path, pic.image));
    std::printf("picture: %s\n", path.c_str());

    // Per view: floor, figures and hats of three colours, shadows; then the UI: 9 in all, as
    // preparation counted.
    EXPECT_EQ(pic.drawCalls, 9);
    EXPECT_EQ(pic.drawCalls, renderer_.frame().DrawCalls());
    struct Expect {
        Vec3 at;
        int channel;
    } crowds[] = {{red, 0}, {green, 1}, {blue, 2}};
    for (const auto& c : crowds) {
        Vec3 s = d.camera->WorldToScreenPoint(c.at + Vec3{0, 0.9f, 0});
        ASSERT_GT(s.z, 0);
        EXPECT_GT(Dominant(pic.image, {s.x, s.y}, 12, c.channel), 60) << "channel " << c.channel;
    }
    // No crowd colour far from every crowd: the floor's corner is grey.
    EXPECT_EQ(Dominant(pic.image, {20, 20}, 10, 0) + Dominant(pic.image, {20, 20}, 10, 1), 0);
}

TEST_F(RenderSmoke, AMinimapShowsTheCrowdsAsDotsInTheirColours) {
    Scene scene;
    demo::AddDemoMeshes(renderer_.meshes());
    demo::BuildDemoScene(
        scene, {{{-10, 0, 0}, Color(0.9f, 0.1f, 0.1f), 30}, {{10, 0, 0}, Color(0.1f, 0.2f, 0.95f), 30}});
    GameObject* map = scene.CreateObject("MiniMap");
    map->transform()->SetLocalPosition({0, 40, 0});
    map->transform()->SetLocalRotation(Quat::Euler(90, 0, 0));
    auto* camera = map->AddComponent<Camera>();
    camera->rect = {0.6f, 0.7f, 0.35f, 0.25f};
    camera->depth = 1;
    camera->backgroundColor = Color::black();
    scene.Frame(1.0f / 60);
    Picture pic = Draw(scene);
    // The map covers x 216..342, y 448..608; red on its left half, blue on its right.
    ASSERT_TRUE(WritePng(::testing::TempDir() + "render_minimap.png", pic.image));
    Vec3 red = camera->WorldToScreenPoint({-10, 0, 0}), blue = camera->WorldToScreenPoint({10, 0, 0});
    ASSERT_GT(red.x, 216);
    ASSERT_LT(blue.x, 342);
    EXPECT_GT(Dominant(pic.image, {red.x, red.y}, 6, 0), 20);
    EXPECT_GT(Dominant(pic.image, {blue.x, blue.y}, 6, 2), 20);
}

TEST_F(RenderSmoke, HudTextAndJoystickAreDrawnOverTheScene) {
    Scene scene;
    demo::AddDemoMeshes(renderer_.meshes());
    demo::BuildDemoScene(scene, {});
    scene.Frame(1.0f / 60);
    Picture pic = Draw(scene);
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = pic.image.at(x, y);
                n += p[0] > 235 && p[1] > 235 && p[2] > 235;
            }
        return n;
    };
    // The label "Crowds: 3" (white, 40 px) in the top-left corner: some but not all of its box.
    int label = bright(10, kHeight - 70, 310, kHeight - 10);
    EXPECT_GT(label, 300);
    EXPECT_LT(label, 300 * 60 / 2);
    // The knob (opaque white, 70 px) sits 30 right and 20 up of the base at 250 below the centre.
    EXPECT_GT(bright(kWidth / 2 + 30 - 20, kHeight / 2 - 250 + 20 - 20, kWidth / 2 + 30 + 20,
                     kHeight / 2 - 250 + 20 + 20),
              1000);
    // Nothing bright where there is no UI, away from the sky.
    EXPECT_EQ(bright(kWidth / 2 - 40, kHeight / 2 - 40, kWidth / 2 + 40, kHeight / 2 + 40), 0);
}

}  // namespace
