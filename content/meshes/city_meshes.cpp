#include "content/meshes/city_meshes.hpp"

#include <algorithm>
#include <cmath>

#include "content/city/city_layout.hpp"
#include "content/city/city_tuning.hpp"

namespace content {

using namespace eng;

namespace {
const Color kWindow = Color::Rgb(120, 170, 220);
const Color kRoof = Color::Rgb(190, 80, 60);
const Color kDoor = Color::Rgb(110, 75, 50);
const Color kRoad = Color::Rgb(90, 92, 100);
const Color kGrass = Color::Rgb(110, 180, 90);
// The fields round the city: a deeper green than its gardens, so the wall reads as the edge.
const Color kFields = Color::Rgb(112, 168, 92);

/// Windows as thin boxes on the four walls of a w x d block, in rows from y0 up.
void Windows(MeshBuilder& b, float w, float d, float y0, int rows, float rowHeight, int columns) {
    // y0 is the centre of the lowest row, not its lower edge. Columns are spread evenly and drawn
    // in to 80% of the wall to clear the corners: with w 0.9 and two columns, t is -0.25 and 0.25,
    // which puts the windows at x -0.18 and 0.18, each 0.225 wide. The offset of 0.01 is half a
    // pane's thickness, so the back of the pane lies on the wall and its front stands out.
    b.SetColor(kWindow, false);
    for (int row = 0; row < rows; ++row) {
        float y = y0 + row * rowHeight;
        for (int c = 0; c < columns; ++c) {
            float t = (c + 0.5f) / columns - 0.5f;
            b.Box({t * w * 0.8f, y, d * 0.5f + 0.01f}, {w * 0.5f / columns, rowHeight * 0.45f, 0.02f});
            b.Box({t * w * 0.8f, y, -d * 0.5f - 0.01f}, {w * 0.5f / columns, rowHeight * 0.45f, 0.02f});
            b.Box({w * 0.5f + 0.01f, y, t * d * 0.8f}, {0.02f, rowHeight * 0.45f, d * 0.5f / columns});
            b.Box({-w * 0.5f - 0.01f, y, t * d * 0.8f}, {0.02f, rowHeight * 0.45f, d * 0.5f / columns});
        }
    }
}

MeshData House() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Box({0, 0.35f, 0}, {0.9f, 0.7f, 0.9f});
    b.SetColor(kRoof, false);
    // A four-sided roof: a square pyramid as a cone of four sides turned to the walls.
    b.SetTransform(Mat4::TRS({0, 0.7f, 0}, Quat::AngleAxis(45, Vec3::up()), Vec3::one()));
    // The radius runs to the corners. After the 45 degree turn the eaves lie 0.7 * cos 45 = 0.495
    // from the centre, so they overhang the walls at 0.45 by about 0.045.
    b.Cylinder({0, 0, 0}, 0.7f, 0, 0.45f, 4);
    // Without this reset the door and windows would be turned and lifted along with the roof.
    b.SetTransform(Mat4::Identity());
    b.SetColor(kDoor, false);
    b.Box({0, 0.16f, 0.455f}, {0.18f, 0.32f, 0.02f});
    Windows(b, 0.9f, 0.9f, 0.5f, 1, 0.3f, 2);
    return m;
}

MeshData Tower() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Box({0, 1.2f, 0}, {0.8f, 2.4f, 0.8f});
    b.SetColor(Color(0.8f, 0.8f, 0.82f));
    b.Box({0, 2.45f, 0}, {0.86f, 0.1f, 0.86f});
    // The rows run from 0.35 to 0.35 + 6 * 0.3 = 2.15, and the top panes end near 2.22, below the
    // wall's edge at 2.4.
    Windows(b, 0.8f, 0.8f, 0.35f, 7, 0.3f, 3);
    return m;
}

MeshData Shop() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Box({0, 0.3f, 0}, {0.95f, 0.6f, 0.8f});
    b.SetColor(Color::Rgb(250, 250, 245), false);
    b.Box({0, 0.62f, 0}, {1.0f, 0.06f, 0.85f});
    // A striped awning over the front.
    for (int i = 0; i < 6; ++i) {
        b.SetColor(i % 2 ? Color::white() : Color::Rgb(230, 60, 60), false);
        float x = -0.45f + (i + 0.5f) * 0.15f;
        // Tilting about x lowers the outer edge. The inner edge comes to z 0.39, just inside the
        // front wall at 0.4, so no gap shows behind the awning.
        b.SetTransform(Mat4::TRS({x, 0.48f, 0.48f}, Quat::AngleAxis(25, Vec3::right()), Vec3::one()));
        b.Box({0, 0, 0}, {0.15f, 0.02f, 0.2f});
    }
    b.SetTransform(Mat4::Identity());
    b.SetColor(kWindow, false);
    b.Box({-0.22f, 0.22f, 0.405f}, {0.3f, 0.25f, 0.02f});
    b.SetColor(kDoor, false);
    b.Box({0.25f, 0.17f, 0.405f}, {0.18f, 0.34f, 0.02f});
    return m;
}

MeshData Plot() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.85f, 0.85f, 0.85f));
    b.Box({0, 0.02f, 0}, {1, 0.04f, 1});
    b.SetColor(Color::white());
    for (float side : {-1.0f, 1.0f}) {
        b.Box({0, 0.06f, side * 0.47f}, {1, 0.06f, 0.06f});
        // The length is 0.88 = 1 - 2 * 0.06, so these sides fit between the two full-length ones
        // and the corners are not built twice.
        b.Box({side * 0.47f, 0.06f, 0}, {0.06f, 0.06f, 0.88f});
    }
    return m;
}

MeshData Ramp() {
    MeshData m;
    MeshBuilder b(m);
    // A wedge rising from the back edge (z -0.5, height 0) to the front (z 0.5, height 0.5).
    const Vec3 bl{-0.5f, 0, -0.5f}, br{0.5f, 0, -0.5f}, fl{-0.5f, 0, 0.5f}, fr{0.5f, 0, 0.5f};
    const Vec3 tl{-0.5f, 0.5f, 0.5f}, tr{0.5f, 0.5f, 0.5f};
    b.SetColor(Color::white());
    b.Quad(bl, tl, tr, br);  // the slope
    b.SetColor(Color(0.8f, 0.8f, 0.8f));
    b.Quad(fl, fr, tr, tl);  // front face
    b.Triangle(bl, fl, tl);  // sides
    b.Triangle(br, tr, fr);
    b.Quad(bl, br, fr, fl);  // underside
    // Yellow arrows up the slope.
    b.SetColor(Color::Rgb(255, 210, 40), false);
    // y follows the slope, which climbs 0.5 per unit of z, plus 0.01 to keep the arrows from
    // flickering against it: at z -0.3 it is 0.1 + 0.01 = 0.11. The tips rise 0.06 over 0.12, at
    // the same gradient.
    for (int i = 0; i < 3; ++i) {
        float z = -0.3f + i * 0.3f, y = (z + 0.5f) * 0.5f + 0.01f;
        b.Triangle({-0.15f, y, z}, {0, y + 0.06f, z + 0.12f}, {0.15f, y, z});
    }
    return m;
}

MeshData FinishPad() {
    MeshData m;
    MeshBuilder b(m);
    constexpr int kSlices = 16;
    for (int i = 0; i < kSlices; ++i) {
        float a0 = i * 2 * Mathf::PI / kSlices, a1 = (i + 1) * 2 * Mathf::PI / kSlices;
        for (int ring = 0; ring < 2; ++ring) {
            b.SetColor((i + ring) % 2 ? Color::Rgb(30, 30, 35) : Color::white(), false);
            // Well above the base disc's top (0.035), or the two fight at a distance.
            float r0 = ring * 0.25f, r1 = r0 + 0.25f, y = 0.07f;
            Vec3 p00{r0 * std::sin(a0), y, r0 * std::cos(a0)}, p01{r0 * std::sin(a1), y, r0 * std::cos(a1)};
            Vec3 p10{r1 * std::sin(a0), y, r1 * std::cos(a0)}, p11{r1 * std::sin(a1), y, r1 * std::cos(a1)};
            if (ring == 0)
                b.Triangle(p00, p10, p11);
            else
                b.Quad(p00, p10, p11, p01);
        }
    }
    b.SetColor(Color(0.7f, 0.7f, 0.7f));
    b.Cylinder({0, 0, 0}, 0.5f, 0.5f, 0.035f, kSlices);
    return m;
}

// A trunk under two cones of leaves, at unit scale.
void AddTree(MeshBuilder& b) {
    b.SetColor(Color::Rgb(120, 80, 50), false);
    b.Cylinder({0, 0, 0}, 0.08f, 0.06f, 0.4f, 6);
    b.SetColor(Color::Rgb(70, 150, 70));
    b.Cylinder({0, 0.3f, 0}, 0.4f, 0, 0.55f, 7);
    b.Cylinder({0, 0.6f, 0}, 0.3f, 0, 0.45f, 7);
}

MeshData Tree() {
    MeshData m;
    MeshBuilder b(m);
    AddTree(b);
    m.shadowRadius = 0.4f;
    return m;
}

// The fields round the city with their trees, in world units: one renderer for the whole backdrop.
MeshData Fields() {
    MeshData m;
    MeshBuilder b(m);
    constexpr float kThickness = 0.1f;
    const Vec2 lo = city::kFieldsMin, hi = city::kFieldsMax;
    b.SetColor(kFields, false);
    b.Box({(lo.x + hi.x) / 2, city::kFieldsTop - kThickness / 2, (lo.y + hi.y) / 2},
          {hi.x - lo.x, kThickness, hi.y - lo.y});
    const Vec3 scale{city::kTreeScale, city::kTreeScale, city::kTreeScale};
    for (const Vec3& at : city::OutsideTrees()) {
        b.SetTransform(Mat4::TRS(at, Quat::identity(), scale));
        AddTree(b);
    }
    return m;
}

MeshData CityGround() {
    // Grass blocks between roads: a 6 x 6 grid of blocks, roads a tenth of a cell wide.
    MeshData m;
    MeshBuilder b(m);
    constexpr int kBlocks = 6;
    const float cell = 1.0f / kBlocks, road = cell * 0.1f;
    // Roads and blocks never overlap, so nothing flickers at a distance; crossing roads share
    // their colour where they meet.
    b.SetColor(kRoad, false);
    // Six blocks need seven road lines. A road reaches 0.0167 to either side of its line, about
    // 0.033 in all, but the outermost ones are clamped to the square and keep half that width. The
    // blocks below give up the same 0.0167 on each side, which is why the two never overlap.
    for (int i = 0; i <= kBlocks; ++i) {
        float at = -0.5f + i * cell, lo = std::max(-0.5f, at - road), hi = std::min(0.5f, at + road);
        b.Ground(lo, -0.5f, hi, 0.5f, 0, 1);
        b.Ground(-0.5f, lo, 0.5f, hi, 0, 1);
    }
    b.SetColor(kGrass);
    for (int i = 0; i < kBlocks; ++i)
        for (int j = 0; j < kBlocks; ++j) {
            float x = -0.5f + i * cell, z = -0.5f + j * cell;
            b.Ground(x + road, z + road, x + cell - road, z + cell - road, 0, 1);
        }
    return m;
}
}  // namespace

void AddCityMeshes(MeshLibrary& library) {
    library.Add("house", House());
    library.Add("tower", Tower());
    library.Add("shop", Shop());
    library.Add("plot", Plot());
    library.Add("ramp", Ramp());
    library.Add("finish_pad", FinishPad());
    library.Add("tree", Tree());
    library.Add("fields", Fields());
    library.Add("city_ground", CityGround());
}

}  // namespace content
