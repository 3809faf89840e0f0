// A posed body too small on screen to show its detail draws its meshes' low-detail versions:
// smaller on screen by its own scale or by a smaller picture; a mesh without one, or naming one
// the library lacks, draws itself.
#include <gtest/gtest.h>

#include "demo_scene.hpp"
#include "engine/core/log.hpp"
#include "engine/io/input.hpp"
#include "engine/render/mesh_data.hpp"
#include "engine/render/renderer.hpp"

namespace {

using namespace eng;

/// The figure batches' meshes, in batch order, of one unit of scale at the origin of the demo
/// scene in a picture of size, with the figure's low-detail version named lowName.
std::vector<std::string> Drawn(const std::string& lowName, float scale, Vec2 size) {
    Input::Reset();
    Input::SetScreenSize(size);
    Renderer renderer;
    demo::AddDemoMeshes(renderer.meshes());
    MeshData low;
    MeshBuilder(low).Box({0, 0.7f, 0}, {0.5f, 1.4f, 0.35f});
    renderer.meshes().Add("figure_low", low);
    MeshData figure = renderer.meshes().Get(renderer.meshes().Find("figure"));
    figure.lowDetail = lowName;
    renderer.meshes().Add("figure", figure);
    Scene scene;
    demo::DemoScene demo = demo::BuildDemoScene(scene, {{{0, 0, 0}, Color(1, 0, 0), 1}});
    demo.units[0]->transform()->SetLocalScale(Vec3::one() * scale);
    scene.Frame(1.0f / 60);
    std::vector<std::string> names;
    for (const DrawBatch& b : renderer.Prepare(scene, size).meshes.batches())
        if (!b.instances.empty() && b.figure) names.push_back(renderer.meshes().Name(b.mesh));
    return names;
}

TEST(LowDetail, ABodyFewPixelsTallTakesTheLowVersionOfTheMeshesThatHaveOne) {
    // The demo camera sees the origin from about 35 away: a unit of scale 1 stands about 20
    // pixels per unit of its size in a picture 800 tall.
    const struct {
        float scale;
        Vec2 size;
        const char* figure;
    } cases[] = {
        {1, {400, 800}, "figure"},
        {2, {200, 400}, "figure"},
        {0.5f, {400, 800}, "figure_low"},
        {1, {200, 400}, "figure_low"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn("figure_low", c.scale, c.size), (std::vector<std::string>{c.figure, "hat"}))
            << "scale " << c.scale << ", " << c.size.x << "x" << c.size.y;
}

TEST(LowDetail, AMissingLowVersionLeavesTheFullMesh) {
    Log::Silence quiet;
    EXPECT_EQ(Drawn("no_such_mesh", 0.5f, {400, 800}), (std::vector<std::string>{"figure", "hat"}));
}

}  // namespace
