// A posed body too few pixels tall for meshes draws as one impostor, when its meshes say which
// part of a person each is: no mesh instance and no separate shadow, its minimap dot kept, and
// its parts' colours on it. Nearer, or with meshes that name no part, it keeps its meshes; drawn,
// an impostor shows in its body's colour where its unit stands.
#include <gtest/gtest.h>

#include <cmath>

#include "demo_scene.hpp"
#include "engine/io/input.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/renderer.hpp"
#include "offscreen_fixture.hpp"

namespace {

using namespace eng;

const Color kRed(0.9f, 0.1f, 0.1f), kYellow(1.0f, 0.9f, 0.1f);

/// The demo figure as a person's body and its hat as the accessory (or, without hatPart, as
/// a mesh that is no part of one), every unit of a crowd at the origin scaled by scale.
struct FarCrowd {
    FarCrowd(float scale, FarPart hatPart = FarPart::kAccent, int units = 6) {
        demo::AddDemoMeshes(renderer.meshes());
        for (const auto& [name, part] : {std::pair{"figure", FarPart::kBody}, std::pair{"hat", hatPart}}) {
            MeshData mesh = renderer.meshes().Get(renderer.meshes().Find(name));
            mesh.farPart = part;
            renderer.meshes().Add(name, mesh);
        }
        demo = demo::BuildDemoScene(scene, {{{0, 0, 0}, kRed, units}});
        for (GameObject* unit : demo.units) {
            unit->transform()->SetLocalScale(Vec3::one() * scale);
            unit->transform()->GetChild(1)->gameObject()->GetComponent<MeshRenderer>()->material.color =
                kYellow;
        }
        scene.Frame(1.0f / 60);
    }
    const RenderFrame& Prepare(Vec2 size) {
        Input::SetScreenSize(size);
        return renderer.Prepare(scene, size);
    }
    size_t Instances(const RenderFrame& f, const char* mesh) {
        size_t n = 0;
        for (const DrawBatch& b : f.meshes.batches())
            if (renderer.meshes().Name(b.mesh) == mesh) n += b.instances.size();
        return n;
    }

    Renderer renderer;
    Scene scene;
    demo::DemoScene demo;
};

TEST(Impostors, AFarBodyIsOneImpostorWithItsPartsColoursAndANearOneKeepsItsMeshes) {
    // The demo camera shows a unit of scale 1 at about 20 pixels per unit in a picture 800 tall.
    const struct {
        float scale;
        Vec2 size;
        bool far;
    } cases[] = {
        {1, {400, 800}, false}, {0.5f, {400, 800}, true}, {1, {200, 400}, true}, {2, {200, 400}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << ", " << c.size.x << "x" << c.size.y);
        FarCrowd crowd(c.scale);
        const RenderFrame& f = crowd.Prepare(c.size);
        const size_t units = crowd.demo.units.size();
        EXPECT_EQ(f.impostors.size(), c.far ? units : 0u);
        EXPECT_EQ(crowd.Instances(f, "figure"), c.far ? 0u : units);
        EXPECT_EQ(crowd.Instances(f, "hat"), c.far ? 0u : units);
        EXPECT_EQ(f.shadows.size(), c.far ? 0u : units);
        EXPECT_EQ(f.dots.size(), units);
        if (!c.far) continue;
        const ImpostorInstance& a = f.impostors[0];
        EXPECT_EQ(a.body, kRed);
        EXPECT_EQ(a.head.a, 0);  // the demo figure has no head
        // The hat is one white box its material tints all over: its surface's colour, filling
        // as much of its bounds as its area (0.42) says.
        EXPECT_NEAR(a.accent.r, kYellow.r, 1e-3f);
        EXPECT_NEAR(a.accent.g, kYellow.g, 1e-3f);
        EXPECT_NEAR(a.accent.b, kYellow.b, 1e-3f);
        EXPECT_NEAR(a.accent.a, std::sqrt(2 * 0.42f), 1e-4f);
        const float shape[] = {0.15f, 1.3f, 1.5f, 0.15f};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(a.accentShape[i], shape[i], 1e-5f) << i;
        EXPECT_NEAR(a.shadowRadius, 0.45f * c.scale, 1e-4f);
        EXPECT_EQ(a.size, c.scale);
        EXPECT_EQ(a.position, crowd.demo.units[0]->transform()->position());
    }
}

TEST(Impostors, AMeshNamingNoPartKeepsDrawingOnAFarBody) {
    FarCrowd crowd(0.5f, FarPart::kNone);
    const RenderFrame& f = crowd.Prepare({400, 800});
    EXPECT_EQ(f.impostors.size(), crowd.demo.units.size());
    EXPECT_EQ(crowd.Instances(f, "figure"), 0u);
    EXPECT_EQ(crowd.Instances(f, "hat"), crowd.demo.units.size());
    EXPECT_EQ(f.impostors[0].accent.a, 0);
}

class ImpostorPicture : public OffscreenTest {};

TEST_F(ImpostorPicture, AFarUnitShowsInItsBodysColourWhereItStands) {
    constexpr int kWidth = 200, kHeight = 400;
    FarCrowd crowd(1, FarPart::kAccent, 1);
    std::string error;
    RenderTarget target;
    ASSERT_TRUE(target.Create(kWidth, kHeight, 1, &error)) << error;
    ASSERT_TRUE(crowd.renderer.AttachGl(&error)) << error;
    const RenderFrame& f = crowd.Prepare({kWidth, kHeight});
    ASSERT_EQ(f.impostors.size(), 1u);
    target.Bind();
    crowd.renderer.Submit();
    const Bitmap image = target.Read();

    // Red where the body stands (half a unit up), yellow at its top, neither a few bodies aside.
    auto count = [&](Vec3 at, auto match) {
        const Vec3 s = crowd.demo.camera->WorldToScreenPoint(at);
        int n = 0;
        for (int y = static_cast<int>(s.y) - 3; y <= static_cast<int>(s.y) + 3; ++y)
            for (int x = static_cast<int>(s.x) - 3; x <= static_cast<int>(s.x) + 3; ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height) n += match(image.at(x, y));
        return n;
    };
    auto red = [](const uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; };
    auto yellow = [](const uint8_t* p) { return p[0] > p[2] + 60 && p[1] > p[2] + 60; };
    EXPECT_GT(count({0, 0.7f, 0}, red), 4);
    EXPECT_GT(count({0, 1.4f, 0}, yellow), 1);
    EXPECT_EQ(count({3, 0.7f, 0}, red), 0);
    EXPECT_EQ(count({-3, 0.7f, 0}, red), 0);
}

}  // namespace
