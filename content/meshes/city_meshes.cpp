#include "content/meshes/city_meshes.hpp"

namespace content {

using namespace eng;

namespace {

MeshData Ground() {
    MeshData m;
    MeshBuilder b(m);
    b.Ground(-0.5f, -0.5f, 0.5f, 0.5f, 0, 1);
    return m;
}

MeshData Building() {
    // Scaled per building, so window rows stretch with it: five floors read at any height.
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Box({0, 0.5f, 0}, {1, 1, 1});
    b.SetColor(Color::Rgb(70, 110, 150), false);
    constexpr int kFloors = 5;
    for (int f = 0; f < kFloors; ++f) {
        const float y = 0.14f + f * 0.17f;
        b.Box({0, y, 0}, {0.84f, 0.07f, 1.01f});
        b.Box({0, y, 0}, {1.01f, 0.07f, 0.84f});
    }
    b.SetColor(Color::Rgb(235, 235, 230), false);
    b.Box({0, 1.0f, 0}, {1.03f, 0.04f, 1.03f});
    return m;
}

MeshData Plot() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Box({0, 0.01f, 0}, {0.9f, 0.02f, 0.9f});
    b.SetColor(Color::white(), false);
    constexpr float kEdge = 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        b.Box({side * (0.5f - kEdge / 2), 0.015f, 0}, {kEdge, 0.03f, 1});
        b.Box({0, 0.015f, side * (0.5f - kEdge / 2)}, {1, 0.03f, kEdge});
    }
    return m;
}

MeshData Ramp() {
    MeshData m;
    MeshBuilder b(m);
    const Vec3 lowL{-0.5f, 0, -0.5f}, lowR{0.5f, 0, -0.5f}, highL{-0.5f, 1, 0.5f}, highR{0.5f, 1, 0.5f};
    const Vec3 footL{-0.5f, 0, 0.5f}, footR{0.5f, 0, 0.5f};
    b.SetColor(Color::white());
    b.Quad(lowL, highL, highR, lowR);
    b.Quad(footR, highR, highL, footL);
    b.Triangle(lowL, footL, highL);
    b.Triangle(lowR, highR, footR);
    // White stripes along both edges of the slope, a hair above it.
    b.SetColor(Color::white(), false);
    const Vec3 lift{0, 0.01f, -0.01f};
    for (float x0 : {-0.46f, 0.38f}) {
        const float x1 = x0 + 0.08f;
        b.Quad(Vec3{x0, 0, -0.5f} + lift, Vec3{x0, 1, 0.5f} + lift, Vec3{x1, 1, 0.5f} + lift,
               Vec3{x1, 0, -0.5f} + lift);
    }
    return m;
}

MeshData FinishPad() {
    MeshData m;
    MeshBuilder b(m);
    const Color red = Color::Rgb(230, 60, 60), white = Color::white();
    const float radii[] = {0.5f, 0.38f, 0.26f, 0.14f};
    for (int i = 0; i < 4; ++i) {
        b.SetColor(i % 2 ? white : red, false);
        b.Cylinder({0, 0.01f * i, 0}, radii[i], radii[i], 0.01f, 24);
    }
    return m;
}

}  // namespace

void AddCityMeshes(MeshLibrary& library) {
    library.Add("city_ground", Ground());
    library.Add("building", Building());
    library.Add("plot", Plot());
    library.Add("ramp", Ramp());
    library.Add("finish_pad", FinishPad());
}

}  // namespace content
