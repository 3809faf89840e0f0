// Render preparation groups instances into one batch per mesh and material, draws only live
// renderers, and counts the draw calls a frame will take.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo_scene.hpp"
#include "engine/io/services.hpp"
#include "engine/render/render_prep.hpp"
#include "engine/render/renderer.hpp"
#include "engine/view/animator.hpp"
#include "engine/view/mesh_renderer.hpp"

namespace {

using namespace eng;

// Each test gets a fresh fixture, so scene, renderer and batches start over. Tests fill scene_
// first and call Prepare() last, because the frame reflects the scene at that call.
class Batching : public ::testing::Test {
protected:
    void SetUp() override { demo::AddDemoMeshes(renderer_.meshes()); }
    const RenderFrame& Prepare() { return renderer_.Prepare(scene_, {400, 800}); }
    // Matches on mesh name and colour only, so batches that differ in texture or material name
    // look alike and the first one wins. Batches without instances are skipped, since a set can
    // hold them; the result is null when nothing matches.
    const DrawBatch* Find(const RenderFrame& f, const std::string& mesh, Color c) {
        for (const auto& b : f.meshes.batches())
            if (renderer_.meshes().Name(b.mesh) == mesh && b.material.color == c && !b.instances.empty())
                return &b;
        return nullptr;
    }
    // Returns the renderer so a test can still change its material, object or enabled state before
    // Prepare() is called.
    MeshRenderer* Add(const std::string& mesh, Color c, Transform* parent = nullptr) {
        auto* r = scene_.CreateObject(mesh, parent)->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material.color = c;
        return r;
    }

    // Declared first, so the services exist before the scene and renderer are built and outlive
    // them both.
    ServicesScope services_{{.screen = {400, 800}}};
    Scene scene_;
    Renderer renderer_;
};

TEST_F(Batching, OneBatchPerMeshAndMaterialWhateverTheNumberOfUnits) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    demo::BuildDemoScene(scene_, {{{-5, 0, 0}, red, 30}, {{5, 0, 0}, green, 20}, {{0, 0, 5}, blue, 10}});
    const RenderFrame& f = Prepare();
    // Figures and hats in three colours, and the floor.
    EXPECT_EQ(f.meshes.liveCount(), 7);
    // Each unit brings one figure and one hat, so both counts equal the crowd's size. The floor is
    // the seventh batch and is not listed.
    struct Case {
        const char* mesh;
        Color color;
        size_t count;
    } cases[] = {{"figure", red, 30}, {"hat", red, 30},     {"figure", green, 20},
                 {"hat", green, 20},  {"figure", blue, 10}, {"hat", blue, 10}};
    for (const auto& c : cases) {
        const DrawBatch* b = Find(f, c.mesh, c.color);
        ASSERT_NE(b, nullptr) << c.mesh;
        EXPECT_EQ(b->instances.size(), c.count) << c.mesh;
        for (const auto& inst : b->instances) EXPECT_EQ(inst.color, c.color);
    }
    // One shadow per figure; hats cast none.
    EXPECT_EQ(f.shadows.size(), 60u);
}

TEST_F(Batching, EqualMaterialsShareABatchAndAnyDifferenceSplitsIt) {
    Add("figure", Color(1, 0, 0));
    Add("figure", Color(1, 0, 0));
    Add("figure", Color(1, 0, 0))->material.texture = "stripes";
    Add("figure", Color(1, 0, 0))->material.name = "other";
    Add("hat", Color(1, 0, 0));
    const RenderFrame& f = Prepare();
    EXPECT_EQ(f.meshes.liveCount(), 4);
    // Three batches hold red figures here: the plain pair, the striped one and the renamed one.
    // Find() returns the first, so the expected 2 also relies on the plain pair's batch coming
    // before the others.
    EXPECT_EQ(Find(f, "figure", Color(1, 0, 0))->instances.size(), 2u);
}

TEST_F(Batching, OnlyLiveRenderersOnActiveObjectsAreDrawn) {
    Add("figure", Color::white());
    Add("figure", Color::white())->gameObject()->SetActive(false);
    Add("figure", Color::white())->SetEnabled(false);
    GameObject* parent = scene_.CreateObject("Parent");
    Add("figure", Color::white(), parent->transform());
    // Only the parent is switched off; the child's own active flag is untouched, so this checks
    // that inactivity is inherited.
    parent->SetActive(false);
    GameObject* tmpl = scene_.CreateTemplate("Template");
    Add("figure", Color::white(), tmpl->transform());
    Add("no_such_mesh", Color::white());
    EXPECT_EQ(Prepare().meshes.instanceCount(), 1u);
}

TEST_F(Batching, InstanceMatrixIsTheRenderersWorldTransform) {
    GameObject* parent = scene_.CreateObject("Parent");
    parent->transform()->SetLocalPosition({3, 1, -2});
    parent->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    // The scale is uniform on purpose: an uneven one above a rotated child would shear it, and a
    // matrix rebuilt from position, rotation and lossy scale could not match.
    parent->transform()->SetLocalScale({2, 2, 2});
    MeshRenderer* r = Add("hat", Color::white(), parent->transform());
    r->transform()->SetLocalPosition({1, 0, 0});
    r->transform()->SetLocalRotation(Quat::Euler(30, 0, 0));
    const InstanceData& inst = Prepare().meshes.batches()[0].instances[0];
    Mat4 expected =
        Mat4::TRS(r->transform()->position(), r->transform()->rotation(), r->transform()->lossyScale());
    // Three rows of four hold the whole transform, with the translation in the fourth column; the
    // last row of an affine matrix is always 0, 0, 0, 1.
    const float* rows[3] = {inst.row0, inst.row1, inst.row2};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(rows[i][j], expected.at(i, j), 1e-5f) << i << "," << j;
}

TEST_F(Batching, ABatchLeftEmptyForAFrameIsDroppedAndTheOthersKeepTheirPlace) {
    BatchSet set;
    Material red{"m", Color(1, 0, 0), ""}, blue{"m", Color(0, 0, 1), ""};
    set.Add(0, red);
    set.Add(1, blue);
    set.Add(0, red);
    ASSERT_EQ(set.batches().size(), 2u);
    EXPECT_EQ(set.batches()[0].instances.size(), 2u);
    // Both batches were used, so this Clear() only empties them and keeps their places.
    set.Clear();
    set.Add(1, blue);  // red goes unused this frame
    // Red has gained no instance since the previous Clear(), so this one removes it, and blue
    // moves from index 1 to index 0.
    set.Clear();
    ASSERT_EQ(set.batches().size(), 1u);
    EXPECT_EQ(set.batches()[0].mesh, 1);
    set.Add(0, red);
    set.Add(1, blue);
    EXPECT_EQ(set.liveCount(), 2);
    EXPECT_EQ(set.instanceCount(), 2u);
}

TEST_F(Batching, DrawCallsCountBatchesShadowsMinimapDotsAndTheUi) {
    demo::DemoScene d =
        demo::BuildDemoScene(scene_, {{{0, 0, 0}, Color(1, 0, 0), 5}, {{6, 0, 0}, Color(0, 0, 1), 5}});
    GameObject* map = scene_.CreateObject("MiniMap");
    map->transform()->SetLocalPosition({0, 40, 0});
    map->transform()->SetLocalRotation(Quat::Euler(90, 0, 0));
    auto* mapCamera = map->AddComponent<Camera>();
    // The rect is in fractions of the picture: 0.65 * 400 gives x 260 and 0.75 * 800 gives y 600,
    // as checked below.
    mapCamera->rect = {0.65f, 0.75f, 0.3f, 0.2f};
    mapCamera->depth = 1;
    const RenderFrame& f = Prepare();
    ASSERT_EQ(f.views.size(), 2u);
    EXPECT_FALSE(f.views[0].mapStyle);
    EXPECT_TRUE(f.views[1].mapStyle);
    EXPECT_EQ(f.views[1].x, 260);
    EXPECT_EQ(f.views[1].y, 600);
    // Main view: floor, 2 figures, 2 hats, shadows. Minimap: floor and dots (figures and hats
    // are left out). The HUD: one.
    EXPECT_EQ(f.DrawCalls(), 6 + 2 + 1);
}

}  // namespace

// A body's shadow is read from its animated node's placement rather than its own transform:
// it must still land under the body, on the node itself or hanging below it, however the node
// is turned and scaled.
TEST_F(Batching, ShadowsLieUnderTheirBodiesWhereverTheyHang) {
    // No crowds are needed, only the camera: bodies outside its view would have no shadows to
    // check.
    demo::BuildDemoScene(scene_, {});
    GameObject* node = scene_.CreateObject("node");
    node->transform()->SetLocalPosition({2, 3, 1});
    node->transform()->SetLocalRotation(Quat::Euler(0, 70, 0));
    // Uneven on purpose, so the radius shows that the larger of the x and z scales is used.
    node->transform()->SetLocalScale({1.5f, 1.5f, 2});
    node->AddComponent<Animator>();
    auto* onNode = node->AddComponent<MeshRenderer>();
    onNode->mesh = "figure";
    onNode->material.color = Color(1, 0, 0);
    MeshRenderer* below = Add("figure", Color(0, 1, 0), node->transform());
    below->transform()->SetLocalPosition({1, 0.5f, -2});
    below->transform()->SetLocalScale({0.5f, 1, 0.5f});
    const RenderFrame& f = Prepare();
    ASSERT_EQ(f.shadows.size(), 2u);
    for (const MeshRenderer* r : {onNode, below}) {
        const Vec3 at = r->transform()->position(), scale = r->transform()->lossyScale();
        const SpriteInstance* s = nullptr;
        for (const SpriteInstance& candidate : f.shadows)
            if (candidate.color == r->material.color) s = &candidate;
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->position.x, at.x, 1e-4f);
        EXPECT_NEAR(s->position.z, at.z, 1e-4f);
        // The demo figure's shadow is 0.45 across its own units, shrunk a little with height.
        const float shrink = 1.0f - 0.6f * at.y / 25.0f;
        // For the node's own body, y is 3, so shrink is 1 - 0.6 * 3 / 25 = 0.928 and the radius
        // 0.45 * 2 * 0.928 = 0.835. The one below stands at y 3 + 0.5 * 1.5 = 3.75 with scales
        // 0.75 and 1, giving 0.45 * 1 * 0.91 = 0.41.
        EXPECT_NEAR(s->radius, 0.45f * std::max(scale.x, scale.z) * shrink, 1e-4f);
    }
}
