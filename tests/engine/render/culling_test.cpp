// Render preparation leaves out what no view shows: bodies and their shadows outside the full
// views, the bodies' minimap dots outside the minimaps, scenery outside every view; and it
// notices when a renderer's mesh changes.
#include <gtest/gtest.h>

#include "demo_scene.hpp"
#include "engine/io/input.hpp"
#include "engine/render/renderer.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace {

using namespace eng;

class Culling : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize({400, 800});
        demo::AddDemoMeshes(renderer_.meshes());
    }
    const RenderFrame& Prepare() { return renderer_.Prepare(scene_, {400, 800}); }
    size_t Instances(const RenderFrame& f, const std::string& mesh, Color c) {
        size_t n = 0;
        for (const auto& b : f.meshes.batches())
            if (renderer_.meshes().Name(b.mesh) == mesh && b.material.color == c) n += b.instances.size();
        return n;
    }
    // A minimap looking straight down on centre from high above.
    void AddMinimap(Vec3 centre) {
        GameObject* map = scene_.CreateObject("Minimap");
        map->transform()->SetLocalPosition(centre + Vec3{0, 40, 0});
        map->transform()->SetLocalRotation(Quat::Euler(90, 0, 0));
        auto* camera = map->AddComponent<Camera>();
        camera->rect = {0.7f, 0.7f, 0.3f, 0.3f};
        camera->depth = 1;
    }

    Scene scene_;
    Renderer renderer_;
};

TEST_F(Culling, BodiesOutsideTheViewLeaveOnlyTheirMinimapDots) {
    const Color seen(1, 0, 0), behind(0, 1, 0), aside(0, 0, 1);
    // The demo camera looks down on the origin from the -z side.
    demo::BuildDemoScene(scene_, {{{0, 0, 0}, seen, 12}, {{0, 0, -120}, behind, 8}, {{200, 0, 0}, aside, 5}});
    AddMinimap({0, 0, -120});
    const RenderFrame& f = Prepare();
    EXPECT_EQ(Instances(f, "figure", seen), 12u);
    EXPECT_EQ(Instances(f, "hat", seen), 12u);
    for (Color c : {behind, aside}) {
        EXPECT_EQ(Instances(f, "figure", c), 0u);
        EXPECT_EQ(Instances(f, "hat", c), 0u);
    }
    EXPECT_EQ(f.shadows.size(), 12u);
    size_t behindDots = 0, asideDots = 0;
    for (const SpriteInstance& d : f.dots) {
        behindDots += d.color == behind;
        asideDots += d.color == aside;
    }
    EXPECT_EQ(behindDots, 8u);
    EXPECT_EQ(asideDots, 0u);
}

TEST_F(Culling, SceneryCountsInEveryViewAndOutsideAllOfThemIsLeftOut) {
    demo::BuildDemoScene(scene_, {});
    AddMinimap({0, 0, -120});
    auto add = [&](Vec3 at) {
        GameObject* o = scene_.CreateObject("crate");
        o->transform()->SetLocalPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = "hat";
        r->material.color = Color(1, 1, 0);
    };
    add({0, 0, 0});      // in the main view
    add({0, 0, -120});   // under the minimap only
    add({300, 0, 300});  // in neither
    EXPECT_EQ(Instances(Prepare(), "hat", Color(1, 1, 0)), 2u);
}

TEST_F(Culling, ARendererGivenAnotherMeshDrawsIt) {
    demo::DemoScene demo = demo::BuildDemoScene(scene_, {{{0, 0, 0}, Color(1, 0, 0), 1}});
    Prepare();
    MeshRenderer* hat = demo.units[0]->transform()->GetChild(1)->gameObject()->GetComponent<MeshRenderer>();
    hat->mesh = "figure";
    const RenderFrame& f = Prepare();
    EXPECT_EQ(Instances(f, "figure", Color(1, 0, 0)), 2u);
    EXPECT_EQ(Instances(f, "hat", Color(1, 0, 0)), 0u);
}

}  // namespace
