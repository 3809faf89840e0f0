// A low-detail piece stands in for its full one a few pixels tall where no impostor does (the
// multiply person): each full piece that names one finds it in the library, with fewer triangles
// but every colour, tint and swing of the full one and about its size.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "content/meshes/meshes.hpp"
#include "engine/render/library.hpp"

namespace {

using namespace eng;

/// The (colour, tint, swing share) kinds of vertex in a mesh.
std::set<std::tuple<uint32_t, float, float>> Kinds(const MeshData& m) {
    std::set<std::tuple<uint32_t, float, float>> kinds;
    for (const MeshVertex& v : m.vertices) {
        const uint32_t rgba = v.color[0] | v.color[1] << 8 | v.color[2] << 16 | uint32_t{v.color[3]} << 24;
        kinds.insert({rgba, v.tint, v.swing});
    }
    return kinds;
}

TEST(PeopleMeshes, EachLowDetailPieceKeepsTheColoursSwingAndSizeOfItsFullOne) {
    MeshLibrary library;
    content::AddMeshes(library);
    int pieces = 0;
    for (int id = 0; id < library.size(); ++id) {
        const MeshData& full = library.Get(id);
        if (full.lowDetail.empty()) continue;
        ++pieces;
        const std::string& name = library.Name(id);
        const int lowId = library.Find(full.lowDetail);
        ASSERT_NE(lowId, MeshLibrary::kNone) << name;
        const MeshData& low = library.Get(lowId);
        EXPECT_TRUE(low.lowDetail.empty()) << name;
        EXPECT_LT(low.triangleCount(), full.triangleCount()) << name;
        EXPECT_EQ(Kinds(low), Kinds(full)) << name;
        Vec3 fullMin, fullMax, lowMin, lowMax;
        full.Bounds(fullMin, fullMax);
        low.Bounds(lowMin, lowMax);
        // Fewer sides round a part a little less far; the height and the reach stay.
        EXPECT_NEAR(lowMax.y, fullMax.y, 0.01f) << name;
        EXPECT_NEAR(lowMin.y, fullMin.y, 0.05f) << name;
        EXPECT_LT((lowMax - lowMin - (fullMax - fullMin)).magnitude(), 0.1f) << name;
    }
    EXPECT_GE(pieces, 1);  // the multiply person at least
}

}  // namespace
