#include "content/meshes/people.hpp"

#include <cmath>

namespace content {

using namespace eng;

namespace {
// Untinted colours keep their own look under any skin.
const Color kSkin = Color::Rgb(255, 214, 170);
const Color kShoe = Color::Rgb(60, 56, 64);
const Color kEye = Color::Rgb(28, 30, 40);
const Color kGold = Color::Rgb(250, 200, 60);

constexpr float kHip = 0.46f, kShoulder = 0.9f;
constexpr float kHeadCentre = 1.17f, kHeadTop = 1.41f;

Mat4 At(Vec3 p, Quat q = Quat::identity(), Vec3 s = Vec3::one()) { return Mat4::TRS(p, q, s); }

void AddBody(MeshBuilder& b) {
    for (float side : {-1.0f, 1.0f}) {
        // A leg swings one way, the arm on the same side the other.
        b.SetSwing(side, kHip);
        b.SetColor(Color(0.72f, 0.72f, 0.76f));
        b.Box({side * 0.11f, 0.27f, 0}, {0.17f, 0.38f, 0.19f});
        b.SetColor(kShoe, false);
        b.Box({side * 0.11f, 0.04f, 0.025f}, {0.18f, 0.08f, 0.24f});
        b.SetSwing(-0.8f * side, kShoulder);
        b.SetColor(Color::white());
        b.Box({side * 0.29f, 0.71f, 0}, {0.12f, 0.4f, 0.14f});
        b.SetColor(kSkin, false);
        b.Box({side * 0.29f, 0.46f, 0}, {0.11f, 0.1f, 0.12f});
    }
    b.SetSwing(0, 0);
    b.SetColor(Color::white());
    b.SetTransform(At({0, 0, 0}, Quat::identity(), {1, 1, 0.72f}));
    b.Cylinder({0, 0.42f, 0}, 0.23f, 0.21f, 0.52f, 8);
    b.SetTransform(Mat4::Identity());
}

/// The head in face, tinted (the unit's own head takes its material colour) or fixed.
void AddHead(MeshBuilder& b, Color face, bool tinted) {
    b.SetColor(face, tinted);
    b.Sphere({0, kHeadCentre, 0}, {0.25f, 0.24f, 0.25f}, 5, 8);
    b.SetColor(kEye, false);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * 0.085f, kHeadCentre + 0.03f, 0.225f}, {0.06f, 0.08f, 0.04f});
}

MeshData Body() {
    MeshData m;
    MeshBuilder b(m);
    AddBody(b);
    m.shadowRadius = 0.42f;
    return m;
}

MeshData Head() {
    MeshData m;
    MeshBuilder b(m);
    AddHead(b, Color::white(), true);
    return m;
}

// The multiply body is the whole person in one mesh, so a splitting unit squashes and stretches
// as itself, its accessory riding on its head.
MeshData Multiply() {
    MeshData m;
    MeshBuilder b(m);
    AddBody(b);
    AddHead(b, kSkin, false);
    m.shadowRadius = 0.42f;
    return m;
}

MeshData Cap() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Cylinder({0, kHeadTop - 0.12f, 0}, 0.262f, 0.2f, 0.15f, 8);
    b.Box({0, kHeadTop - 0.1f, 0.24f}, {0.34f, 0.035f, 0.2f});
    return m;
}

MeshData Horns() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(
            At({side * 0.15f, kHeadTop - 0.08f, 0.02f}, Quat::AngleAxis(-side * 28.0f, Vec3::forward())));
        b.Cylinder({0, 0, 0}, 0.065f, 0, 0.24f, 6);
    }
    return m;
}

MeshData Leaf() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.6f, 0.45f, 0.3f), false);
    b.Cylinder({0, kHeadTop - 0.03f, 0}, 0.025f, 0.02f, 0.12f, 5);
    b.SetColor(Color::white());
    b.SetTransform(At({0.08f, kHeadTop + 0.1f, 0}, Quat::AngleAxis(-35, Vec3::forward())));
    b.Sphere({0, 0, 0}, {0.12f, 0.025f, 0.07f}, 3, 6);
    return m;
}

MeshData Crown() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(kGold, false);
    b.Cylinder({0, kHeadTop - 0.08f, 0}, 0.2f, 0.21f, 0.09f, 10);
    for (int i = 0; i < 5; ++i) {
        float a = i * 2.0f * Mathf::PI / 5;
        b.Cylinder({0.17f * std::sin(a), kHeadTop, 0.17f * std::cos(a)}, 0.05f, 0, 0.12f, 4);
    }
    b.SetColor(Color::white());
    b.Box({0, kHeadTop - 0.035f, 0.2f}, {0.05f, 0.05f, 0.03f});  // a jewel in the skin's accent
    return m;
}

MeshData WizardHat() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Cylinder({0, kHeadTop - 0.09f, 0}, 0.34f, 0.34f, 0.03f, 10);
    b.SetTransform(At({0, kHeadTop - 0.07f, 0}, Quat::AngleAxis(-8, Vec3::right())));
    b.Cylinder({0, 0, 0}, 0.21f, 0, 0.46f, 8);
    b.SetColor(kGold, false);
    b.Box({0.0f, 0.18f, 0.14f}, {0.06f, 0.06f, 0.02f});
    return m;
}

MeshData Bow() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(
            At({side * 0.1f, kHeadTop - 0.02f, -0.02f}, Quat::AngleAxis(side * 20, Vec3::forward())));
        b.Sphere({0, 0, 0}, {0.1f, 0.07f, 0.04f}, 3, 6);
    }
    b.SetTransform(Mat4::Identity());
    b.Box({0, kHeadTop - 0.02f, -0.02f}, {0.06f, 0.07f, 0.07f});
    return m;
}

MeshData Antenna() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.25f, 0.25f, 0.28f), false);
    b.Cylinder({0, kHeadTop - 0.04f, 0}, 0.02f, 0.02f, 0.26f, 5);
    b.SetColor(Color::white());
    b.Sphere({0, kHeadTop + 0.26f, 0}, {0.065f, 0.065f, 0.065f}, 4, 6);
    return m;
}

MeshData TopHat() {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.15f, 0.15f, 0.17f), false);
    b.Cylinder({0, kHeadTop - 0.09f, 0}, 0.31f, 0.31f, 0.03f, 10);
    b.Cylinder({0, kHeadTop - 0.06f, 0}, 0.19f, 0.2f, 0.34f, 10);
    b.SetColor(Color::white());
    b.Cylinder({0, kHeadTop - 0.05f, 0}, 0.2f, 0.2f, 0.07f, 10);  // the band takes the accent
    return m;
}
}  // namespace

void AddPeople(MeshLibrary& library) {
    library.Add("person_body", Body());
    library.Add("person_head", Head());
    library.Add("person_multiply", Multiply());
    library.Add("cap", Cap());
    library.Add("horns", Horns());
    library.Add("leaf", Leaf());
    library.Add("crown", Crown());
    library.Add("wizard_hat", WizardHat());
    library.Add("bow", Bow());
    library.Add("antenna", Antenna());
    library.Add("top_hat", TopHat());
}

}  // namespace content
