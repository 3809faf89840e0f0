// Procedural primitives wind every triangle outwards (the renderer culls back faces) and carry
// the colour, tint and limb swing they were made with.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/mesh_data.hpp"

namespace {

using namespace eng;

/// Triangles whose stored normal or winding points towards centre.
int InwardFaces(const MeshData& m, Vec3 centre) {
    int bad = 0;
    // Testing i + 2 against the size keeps all three index reads in range and avoids subtracting
    // from an unsigned size, which would wrap on an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                         &c = m.vertices[m.indices[i + 2]];
        // The direction from centre to the triangle's middle stands for "outwards". That holds for
        // convex shapes with centre inside them, so a new case needs such a centre.
        Vec3 face = (a.position + b.position + c.position) / 3.0f;
        Vec3 wound = Vec3::Cross(b.position - a.position, c.position - a.position);
        // Zero counts as bad too, so a triangle collapsed to a line or point fails: its cross
        // product is zero. The stored normal is checked at the triangle's first corner.
        if (Vec3::Dot(wound, face - centre) <= 0 || Vec3::Dot(a.normal, face - centre) <= 0) ++bad;
    }
    return bad;
}

TEST(MeshBuilder, ClosedPrimitivesFaceOutwardsUnderAnyTransform) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        Vec3 centre;
    } cases[] = {
        {"box",
         [](MeshBuilder& b) {
             b.Box({1, 2, 3}, {1, 2, 0.5f});
         },
         {1, 2, 3}},
        {"cylinder",
         [](MeshBuilder& b) {
             b.Cylinder({0, 0, 0}, 0.5f, 0.3f, 1, 7);
         },
         {0, 0.5f, 0}},
        {"cone",
         [](MeshBuilder& b) {
             // A top radius of 0 brings the sides together in one point. A side built there as two
             // triangles would have one without area, which InwardFaces would count.
             b.Cylinder({0, 0, 0}, 0.5f, 0, 1, 6);
         },
         {0, 0.3f, 0}},
        {"sphere",
         [](MeshBuilder& b) {
             b.Sphere({0, 1, 0}, {0.5f, 0.8f, 0.3f}, 5, 8);
         },
         {0, 1, 0}},
        {"turned box",
         [](MeshBuilder& b) {
             // The transform has to be set before the box, since it applies to primitives added
             // after it. Turning together with unequal scales tests normals that can't simply be
             // scaled along with the positions.
             b.SetTransform(Mat4::TRS({2, 0, 0}, Quat::Euler(20, 40, 60), {1, 2, 3}));
             b.Box({0, 0, 0}, {1, 1, 1});
         },
         {2, 0, 0}},
    };
    for (const auto& c : cases) {
        MeshData m;
        MeshBuilder b(m);
        c.build(b);
        // InwardFaces returns 0 for an empty mesh, so this guards against a case passing because
        // nothing was built.
        EXPECT_GT(m.triangleCount(), 4u) << c.name;
        EXPECT_EQ(InwardFaces(m, c.centre), 0) << c.name;
    }
}

TEST(MeshBuilder, FacesLeftOutOfABoxOrACylinderAreMissingAndOnlyThose) {
    using F = MeshBuilder::BoxFace;
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        std::vector<Vec3> normals;  // of the faces there should be
    } cases[] = {
        {"box top and front",
         [](MeshBuilder& b) {
             b.Box({0, 0, 0}, {1, 1, 1}, F::kTopFace | F::kFrontFace);
         },
         {Vec3::up(), Vec3::forward()}},
        {"box without its bottom",
         [](MeshBuilder& b) {
             b.Box({0, 0, 0}, {1, 1, 1}, F::kAllFaces & ~F::kBottomFace);
         },
         {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::forward(), Vec3::back()}},
    };
    for (const auto& c : cases) {
        MeshData m;
        MeshBuilder b(m);
        c.build(b);
        // A face is two triangles. The exact count, together with the normals looked for below,
        // rules out any face beyond those listed.
        ASSERT_EQ(m.triangleCount(), 2 * c.normals.size()) << c.name;
        for (const Vec3& n : c.normals) {
            size_t found = 0;
            for (const MeshVertex& v : m.vertices) found += (v.normal - n).sqrMagnitude() < 1e-6f;
            // Four vertices per normal means that neighbouring faces share none at their edges,
            // which keeps the box's shading flat.
            EXPECT_EQ(found, 4u) << c.name;
        }
    }
    // A prism open below keeps its sides and top and has nothing facing down.
    MeshData open;
    // The last argument leaves out the bottom. Six sides of two triangles and a six-cornered top
    // fanned into 6 - 2 = 4 make 16.
    MeshBuilder(open).Cylinder({0, 0, 0}, 0.5f, 0.4f, 1, 6, false);
    EXPECT_EQ(open.triangleCount(), 6 * 2 + 4u);  // the sides, and the top fanned from a corner
    // A bottom face would have a normal of y = -1, while the sides of this narrowing prism lean
    // slightly upwards, so -0.5 separates the two.
    for (const MeshVertex& v : open.vertices) EXPECT_GT(v.normal.y, -0.5f);
}

TEST(MeshBuilder, GroundFacesUpWithUvsInUnitsOfItsScale) {
    MeshData m;
    // The corners are at -2 and 2 with the height at 0.5. The final 2 is the length of one UV
    // unit, so x = -2 gives u = -1 and x = 2 gives u = 1.
    MeshBuilder(m).Ground(-2, -2, 2, 2, 0.5f, 2);
    ASSERT_EQ(m.triangleCount(), 2u);
    for (const auto& v : m.vertices) {
        EXPECT_EQ(v.normal, Vec3::up());
        EXPECT_EQ(v.position.y, 0.5f);
        EXPECT_FLOAT_EQ(v.u, v.position.x / 2);
        EXPECT_FLOAT_EQ(v.v, v.position.z / 2);
    }
    // The origin lies half a unit below the plane, so "away from the centre" means up here and the
    // check covers the winding as well as the normals.
    EXPECT_EQ(InwardFaces(m, {0, 0, 0}), 0);
}

TEST(MeshBuilder, ColourTintAndSwingGoWithEachPrimitive) {
    MeshData m;
    MeshBuilder b(m);
    // Passing false stores a tint of 0 in the vertices. The later call without that argument
    // stores 1.
    b.SetColor(Color(1, 0, 0), false);
    b.Box({0, 0.25f, 0}, {0.2f, 0.5f, 0.2f});
    // Swing, transform and colour are builder state for the primitives that follow. The first box,
    // already added, must keep its red colour and its swing of 0.
    b.SetSwing(-1, 0.5f);
    b.SetTransform(Mat4::Translate({0, 1, 0}));
    b.SetColor(Color::white());
    b.Box({0, 0, 0}, {0.2f, 0.2f, 0.2f});
    // Each box has 6 faces of 4 vertices, so 0 to 23 belong to the first box and 24 to 47 to the
    // second. Vertices 0 and 47 therefore stand for one box each.
    ASSERT_EQ(m.vertices.size(), 48u);
    EXPECT_EQ(m.vertices[0].color[0], 255);
    EXPECT_EQ(m.vertices[0].color[1], 0);
    EXPECT_EQ(m.vertices[0].tint, 0);
    EXPECT_EQ(m.vertices[0].swing, 0);
    EXPECT_EQ(m.vertices[47].tint, 1);
    EXPECT_EQ(m.vertices[47].swing, -1);
    // The pivot moves with the transform, like the limb it belongs to.
    EXPECT_FLOAT_EQ(m.vertices[47].pivotHeight, 1.5f);
    // One swinging primitive is enough to make the mesh animated, though the first box stands
    // still.
    EXPECT_TRUE(m.animated());
}

}  // namespace
