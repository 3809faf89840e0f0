#include "content/meshes/people.hpp"

#include <algorithm>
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
// The head's vertical radius is 0.24, so its top is 1.17 + 0.24 = 1.41. The head pieces are placed
// from kHeadTop, so these two values and the radius in Head have to change together.
constexpr float kHeadCentre = 1.17f, kHeadTop = 1.41f;

Mat4 At(Vec3 p, Quat q = Quat::identity(), Vec3 s = Vec3::one()) { return Mat4::TRS(p, q, s); }

/// How finely a piece is built. The low detail is for people too few pixels tall to show more:
/// every part, colour and swing stays, round parts get fewer sides, and the faces that are
/// always hidden go (inside another part, facing the ground, facing a neighbour across a
/// sliver of a gap, an eye's sides).
struct Detail {
    bool low = false;
    /// Sides and rings of a round part that has full of them at full detail.
    int Sides(int full) const { return low ? std::max(3, full * 3 / 4) : full; }
    int Rings(int full) const { return low ? std::max(2, full - 1) : full; }
    /// A box's faces without the hidden ones at low detail.
    unsigned Faces(unsigned hidden) const {
        return low ? MeshBuilder::kAllFaces & ~hidden : MeshBuilder::kAllFaces;
    }
    /// Whether a round part shows its bottom cap (one standing on the head or the body hides it).
    bool Caps() const { return !low; }
};
constexpr Detail kFull{false}, kLow{true};

void AddBody(MeshBuilder& b, Detail d) {
    using F = MeshBuilder::BoxFace;
    for (float side : {-1.0f, 1.0f}) {
        // The faces of the left parts that look at the right ones, and the other way round.
        const unsigned inner = side < 0 ? F::kRightFace : F::kLeftFace;
        // A leg swings one way, the arm on the same side the other.
        b.SetSwing(side, kHip);
        b.SetColor(Color(0.72f, 0.72f, 0.76f));
        b.Box({side * 0.11f, 0.27f, 0}, {0.17f, 0.38f, 0.19f}, d.Faces(F::kTopFace | F::kBottomFace | inner));
        b.SetColor(kShoe, false);
        b.Box({side * 0.11f, 0.04f, 0.025f}, {0.18f, 0.08f, 0.24f}, d.Faces(F::kBottomFace | inner));
        b.SetSwing(-0.8f * side, kShoulder);
        b.SetColor(Color::white());
        b.Box({side * 0.29f, 0.71f, 0}, {0.12f, 0.4f, 0.14f}, d.Faces(F::kBottomFace | inner));
        b.SetColor(kSkin, false);
        b.Box({side * 0.29f, 0.46f, 0}, {0.11f, 0.1f, 0.12f}, d.Faces(F::kTopFace | F::kBottomFace | inner));
    }
    b.SetSwing(0, 0);
    b.SetColor(Color::white());
    b.SetTransform(At({0, 0, 0}, Quat::identity(), {1, 1, 0.72f}));
    b.Cylinder({0, 0.42f, 0}, 0.23f, 0.21f, 0.52f, d.Sides(8), d.Caps());
    b.SetTransform(Mat4::Identity());
}

/// The head in face, tinted (the unit's own head takes its material colour) or fixed.
void AddHead(MeshBuilder& b, Color face, bool tinted, Detail d) {
    b.SetColor(face, tinted);
    b.Sphere({0, kHeadCentre, 0}, {0.25f, 0.24f, 0.25f}, d.Rings(5), d.Sides(8));
    b.SetColor(kEye, false);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * 0.085f, kHeadCentre + 0.03f, 0.225f}, {0.06f, 0.08f, 0.04f},
              d.low ? MeshBuilder::kFrontFace : MeshBuilder::kAllFaces);
}

MeshData Body(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    AddBody(b, d);
    m.shadowRadius = 0.42f;
    return m;
}

MeshData Head(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    AddHead(b, Color::white(), true, d);
    return m;
}

// The multiply body is the whole person in one mesh, so a splitting unit squashes and stretches
// as itself, its accessory riding on its head.
MeshData Multiply(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    AddBody(b, d);
    AddHead(b, kSkin, false, d);
    m.shadowRadius = 0.42f;
    return m;
}

MeshData Cap(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Cylinder({0, kHeadTop - 0.12f, 0}, 0.262f, 0.2f, 0.15f, d.Sides(8), d.Caps());
    b.Box({0, kHeadTop - 0.1f, 0.24f}, {0.34f, 0.035f, 0.2f},
          d.Faces(MeshBuilder::kBottomFace | MeshBuilder::kBackFace));
    return m;
}

MeshData Horns(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(
            At({side * 0.15f, kHeadTop - 0.08f, 0.02f}, Quat::AngleAxis(-side * 28.0f, Vec3::forward())));
        b.Cylinder({0, 0, 0}, 0.065f, 0, 0.24f, d.Sides(6), d.Caps());
    }
    return m;
}

MeshData Leaf(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.6f, 0.45f, 0.3f), false);
    b.Cylinder({0, kHeadTop - 0.03f, 0}, 0.025f, 0.02f, 0.12f, d.Sides(5), d.Caps());
    b.SetColor(Color::white());
    b.SetTransform(At({0.08f, kHeadTop + 0.1f, 0}, Quat::AngleAxis(-35, Vec3::forward())));
    b.Sphere({0, 0, 0}, {0.12f, 0.025f, 0.07f}, d.Rings(3), d.Sides(6));
    return m;
}

MeshData Crown(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(kGold, false);
    b.Cylinder({0, kHeadTop - 0.08f, 0}, 0.2f, 0.21f, 0.09f, d.Sides(10), d.Caps());
    for (int i = 0; i < 5; ++i) {
        float a = i * 2.0f * Mathf::PI / 5;
        b.Cylinder({0.17f * std::sin(a), kHeadTop, 0.17f * std::cos(a)}, 0.05f, 0, 0.12f, d.Sides(4),
                   d.Caps());
    }
    b.SetColor(Color::white());
    // A jewel in the skin's accent.
    b.Box({0, kHeadTop - 0.035f, 0.2f}, {0.05f, 0.05f, 0.03f},
          d.low ? MeshBuilder::kFrontFace : MeshBuilder::kAllFaces);
    return m;
}

MeshData WizardHat(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    b.Cylinder({0, kHeadTop - 0.09f, 0}, 0.34f, 0.34f, 0.03f, d.Sides(10), d.Caps());
    b.SetTransform(At({0, kHeadTop - 0.07f, 0}, Quat::AngleAxis(-8, Vec3::right())));
    b.Cylinder({0, 0, 0}, 0.21f, 0, 0.46f, d.Sides(8), d.Caps());
    b.SetColor(kGold, false);
    b.Box({0.0f, 0.18f, 0.14f}, {0.06f, 0.06f, 0.02f},
          d.Faces(MeshBuilder::kBackFace | MeshBuilder::kBottomFace));
    return m;
}

MeshData Bow(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color::white());
    for (float side : {-1.0f, 1.0f}) {
        b.SetTransform(
            At({side * 0.1f, kHeadTop - 0.02f, -0.02f}, Quat::AngleAxis(side * 20, Vec3::forward())));
        b.Sphere({0, 0, 0}, {0.1f, 0.07f, 0.04f}, d.Rings(3), d.Sides(6));
    }
    b.SetTransform(Mat4::Identity());
    b.Box({0, kHeadTop - 0.02f, -0.02f}, {0.06f, 0.07f, 0.07f}, d.Faces(MeshBuilder::kBottomFace));
    return m;
}

MeshData Antenna(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.25f, 0.25f, 0.28f), false);
    b.Cylinder({0, kHeadTop - 0.04f, 0}, 0.02f, 0.02f, 0.26f, d.Sides(5), d.Caps());
    b.SetColor(Color::white());
    b.Sphere({0, kHeadTop + 0.26f, 0}, {0.065f, 0.065f, 0.065f}, d.Rings(4), d.Sides(6));
    return m;
}

MeshData TopHat(Detail d) {
    MeshData m;
    MeshBuilder b(m);
    b.SetColor(Color(0.15f, 0.15f, 0.17f), false);
    b.Cylinder({0, kHeadTop - 0.09f, 0}, 0.31f, 0.31f, 0.03f, d.Sides(10), d.Caps());
    b.Cylinder({0, kHeadTop - 0.06f, 0}, 0.19f, 0.2f, 0.34f, d.Sides(10), d.Caps());
    b.SetColor(Color::white());
    // The band takes the accent.
    b.Cylinder({0, kHeadTop - 0.05f, 0}, 0.2f, 0.2f, 0.07f, d.Sides(10), d.Caps());
    return m;
}
}  // namespace

void AddPeople(MeshLibrary& library) {
    using P = FarPart;
    const struct {
        const char* name;
        MeshData (*build)(Detail);
        // The multiply person is a whole one for the moment a unit splits: it keeps its mesh.
        FarPart part;
    } pieces[] = {{"person_body", Body, P::kBody},
                  {"person_head", Head, P::kHead},
                  {"person_multiply", Multiply, P::kNone},
                  {"cap", Cap, P::kAccent},
                  {"horns", Horns, P::kAccent},
                  {"leaf", Leaf, P::kAccent},
                  {"crown", Crown, P::kAccent},
                  {"wizard_hat", WizardHat, P::kAccent},
                  {"bow", Bow, P::kAccent},
                  {"antenna", Antenna, P::kAccent},
                  {"top_hat", TopHat, P::kAccent}};
    // A piece names its part of the impostor that stands for people drawn a few pixels tall; a
    // piece with no part there has its low-detail version beside it for that size instead.
    for (const auto& p : pieces) {
        MeshData full = p.build(kFull);
        full.farPart = p.part;
        const bool lowDetail = p.part == P::kNone;
        if (lowDetail) full.lowDetail = std::string(p.name) + "_low";
        library.Add(p.name, std::move(full));
        if (lowDetail) library.Add(std::string(p.name) + "_low", p.build(kLow));
    }
}

}  // namespace content
