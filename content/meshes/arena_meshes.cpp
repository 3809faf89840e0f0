/*
 * Builds the arena's ground, its wall block and six foods from boxes, cylinders, spheres and loose
 * triangles, and hands them to the mesh library. Each shape function fills a fresh MeshData
 * through a MeshBuilder, whose colour and transform stay in force until they are set again, so the
 * order of calls matters. AddArenaMeshes runs these functions and pairs the foods with the names
 * from FoodMeshes by position.
 */
#include "content/meshes/arena_meshes.hpp"

#include <cmath>

namespace content {

using namespace eng;

namespace {
Mat4 At(Vec3 p, Quat q = Quat::identity(), Vec3 s = Vec3::one()) { return Mat4::TRS(p, q, s); }

MeshData Ground() {
    // A unit square scaled to the arena: 40 x 40 tiles in two close shades of the material
    // colour, and a darker apron out to three times the size, where the fog takes it.
    MeshData m;
    MeshBuilder b(m);
    constexpr int kTiles = 40;
    const float step = 1.0f / kTiles;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            b.SetColor((i + j) % 2 ? Color(0.95f, 0.95f, 0.95f) : Color::white());
            float x = -0.5f + i * step, z = -0.5f + j * step;
            b.Ground(x, z, x + step, z + step, 0, 1);
        }
    b.SetColor(Color(0.8f, 0.8f, 0.8f));
    // Four strips frame the square without overlapping it or each other: two run from x -3 to 3
    // beyond z 0.5 and -0.5, and two fill the sides between. Overlaps at one height would flicker.
    const float in = 0.5f, out = 3.0f;
    b.Ground(-out, in, out, out, 0, 1);
    b.Ground(-out, -out, out, -in, 0, 1);
    b.Ground(-out, -in, -in, in, 0, 1);
    b.Ground(in, -in, out, in, 0, 1);
    return m;
}

MeshData Wall() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.88f, 0.88f, 0.88f));
    // The body spans y -0.5 to 0.4 and the rim 0.4 to 0.5, which together give the height of a
    // unit cube centred on the origin.
    b.Box({0, -0.05f, 0}, {1, 0.9f, 1});
    b.SetColor(Color::white());
    b.Box({0, 0.45f, 0}, {1.02f, 0.1f, 1.02f});
    return m;
}

MeshData Apple() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::Rgb(230, 50, 50));
    b.Sphere({0, 0.3f, 0}, {0.3f, 0.28f, 0.3f}, 5, 8);
    b.SetColor(Color::Rgb(110, 70, 40), false);
    b.Cylinder({0, 0.55f, 0}, 0.025f, 0.02f, 0.12f, 5);
    b.SetColor(Color::Rgb(70, 170, 60), false);
    // The tilt lowers the leaf's outer end and brings its inner end to about (0.002, 0.675), at
    // the top of the stalk, which ends at 0.55 + 0.12 = 0.67.
    b.SetTransform(At({0.08f, 0.63f, 0}, Quat::AngleAxis(-30, Vec3::forward())));
    b.Sphere({0, 0, 0}, {0.09f, 0.02f, 0.05f}, 3, 6);
    m.shadowRadius = 0.34f;
    return m;
}

MeshData Pizza() {
    // A slice: a wedge of crust with cheese on top and a few slices of pepperoni.
    MeshData m;
    MeshBuilder b(m);
    const Vec3 tip{0, 0, 0.42f}, left{-0.32f, 0, -0.3f}, right{0.32f, 0, -0.3f};
    auto wedge = [&](float y0, float y1, float shrink) {
        Vec3 l = left * shrink, r = right * shrink, t = tip * shrink;
        Vec3 up0{0, y0, 0}, up1{0, y1, 0};
        // Corner order decides which way a face looks, so the underside lists the top's corners in
        // the opposite order.
        b.Triangle(t + up1, r + up1, l + up1);
        b.Triangle(t + up0, l + up0, r + up0);
        b.Quad(l + up0, l + up1, r + up1, r + up0);
        b.Quad(t + up0, t + up1, l + up1, l + up0);
        b.Quad(r + up0, r + up1, t + up1, t + up0);
    };
    b.SetColor(Color::Rgb(225, 170, 90));
    wedge(0.0f, 0.08f, 1.0f);
    b.SetColor(Color::Rgb(255, 210, 80));
    // The cheese starts at 0.08, where the crust stops. Its corners shrink towards the origin, so
    // the tip moves from z 0.42 to 0.378 and leaves a rim of crust.
    wedge(0.08f, 0.11f, 0.9f);
    b.Box({0, 0.06f, -0.33f}, {0.66f, 0.12f, 0.1f});
    b.SetColor(Color::Rgb(200, 50, 40), false);
    for (Vec3 p : {Vec3{0, 0.12f, 0.12f}, Vec3{-0.12f, 0.12f, -0.12f}, Vec3{0.13f, 0.12f, -0.1f}})
        b.Cylinder(p, 0.06f, 0.06f, 0.015f, 6);
    m.shadowRadius = 0.4f;
    return m;
}

MeshData Burger() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::Rgb(220, 150, 70));
    // Each flat layer starts where the one below ends: 0.1, then 0.19, 0.215 and 0.24. Changing
    // one thickness means moving everything above it.
    b.Cylinder({0, 0, 0}, 0.3f, 0.32f, 0.1f, 10);
    b.SetColor(Color::Rgb(110, 60, 35), false);
    b.Cylinder({0, 0.1f, 0}, 0.33f, 0.33f, 0.09f, 10);
    b.SetColor(Color::Rgb(250, 200, 40), false);
    b.Cylinder({0, 0.19f, 0}, 0.34f, 0.34f, 0.025f, 4);
    b.SetColor(Color::Rgb(90, 180, 60), false);
    b.Cylinder({0, 0.215f, 0}, 0.35f, 0.35f, 0.025f, 10);
    b.SetColor(Color::Rgb(225, 155, 75));
    b.Sphere({0, 0.24f, 0}, {0.32f, 0.2f, 0.32f}, 4, 10);
    m.shadowRadius = 0.38f;
    return m;
}

MeshData Donut() {
    MeshData m;
    MeshBuilder b(m);
    constexpr int kSegments = 10;
    for (int i = 0; i < kSegments; ++i) {
        float a = i * 360.0f / kSegments;
        Quat q = Quat::AngleAxis(a, Vec3::up());
        // The ring is ten boxes, 36 degrees apart at radius 0.22. Neighbours need a width of about
        // 0.143 to meet at that radius, so 0.16 makes them overlap and closes the ring.
        b.SetTransform(At(q * Vec3{0, 0.1f, 0.22f}, q));
        b.SetColor(Color::Rgb(215, 160, 90));
        b.Box({0, 0, 0}, {0.16f, 0.16f, 0.13f});
        b.SetColor(Color::Rgb(250, 130, 190));
        b.Box({0, 0.085f, 0}, {0.15f, 0.03f, 0.14f});
    }
    m.shadowRadius = 0.34f;
    return m;
}

MeshData Cake() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::Rgb(250, 235, 215));
    b.Cylinder({0, 0, 0}, 0.32f, 0.32f, 0.2f, 10);
    b.SetColor(Color::Rgb(240, 120, 160));
    b.Cylinder({0, 0.2f, 0}, 0.33f, 0.33f, 0.05f, 10);
    b.SetColor(Color::Rgb(250, 235, 215));
    b.Cylinder({0, 0.25f, 0}, 0.22f, 0.22f, 0.14f, 10);
    b.SetColor(Color::Rgb(200, 20, 40), false);
    b.Sphere({0, 0.44f, 0}, {0.06f, 0.06f, 0.06f}, 4, 6);
    m.shadowRadius = 0.38f;
    return m;
}

MeshData Candy() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::Rgb(120, 200, 255));
    b.Sphere({0, 0.2f, 0}, {0.2f, 0.18f, 0.18f}, 4, 8);
    for (float side : {-1.0f, 1.0f}) {
        // The quarter turn points each cone away from the sweet, narrow end inwards. It starts at
        // 0.16, inside the sphere's 0.2, and ends at 0.32.
        b.SetTransform(At({side * 0.16f, 0.2f, 0}, Quat::AngleAxis(-side * 90, Vec3::forward())));
        b.Cylinder({0, 0, 0}, 0.03f, 0.14f, 0.16f, 6);
    }
    m.shadowRadius = 0.32f;
    return m;
}
}  // namespace

const std::vector<std::string>& FoodMeshes() {
    static const std::vector<std::string> names = {"food_apple", "food_pizza", "food_burger",
                                                   "food_donut", "food_cake",  "food_candy"};
    return names;
}

void AddArenaMeshes(MeshLibrary& library) {
    library.Add("ground", Ground());
    library.Add("wall", Wall());
    // Must keep the order and length of FoodMeshes: the loop below counts the names, so a name
    // without a function here would read past the end of this array.
    MeshData (*const food[])() = {Apple, Pizza, Burger, Donut, Cake, Candy};
    for (size_t i = 0; i < FoodMeshes().size(); ++i) library.Add(FoodMeshes()[i], food[i]());
}

}  // namespace content
