// Meshes as the renderer takes them: flat-shaded triangles with per-vertex colour and a limb
// swing, so one mesh carries a whole low-poly figure whose legs and arms the vertex shader moves.
//
// Winding: Cross(b - a, c - a) of every triangle points out of the surface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/mat4.hpp"
#include "engine/core/math.hpp"

namespace eng {

struct MeshVertex {
    Vec3 position{};
    Vec3 normal{0, 1, 0};
    /// Base colour, 0..255 per channel.
    uint8_t color[4] = {255, 255, 255, 255};
    /// 1 when the material colour tints this vertex, 0 when it keeps its own colour.
    float tint = 1;
    /// Share of the animator's limb swing angle this vertex turns by (signed: legs swing opposite).
    float swing = 0;
    /// Height of the hip or shoulder the swing turns about, in mesh units.
    float pivotHeight = 0;
    float u = 0, v = 0;
};

/// The part of a person a mesh is, for people drawn too few pixels tall for even low-detail
/// meshes: all the renderers one animator poses then draw as one impostor, painted in the
/// colours of its parts' materials. A mesh that is none of them draws itself there too.
enum class FarPart : uint8_t { kNone, kBody, kHead, kAccent };

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    /// Radius of the blob shadow drawn under every instance (mesh units); 0 draws none.
    float shadowRadius = 0;
    /// A simpler mesh with the same parts, colours and swing, drawn in this one's place on a
    /// posed body too small on screen to show the difference; empty for none.
    std::string lowDetail;
    FarPart farPart = FarPart::kNone;

    /// Some vertex swings with the animator's limb angle.
    bool animated() const;
    size_t triangleCount() const { return indices.size() / 3; }
    /// Bounds of the vertex positions.
    void Bounds(Vec3& min, Vec3& max) const;
    /// What a mesh shows from afar: the average colour over its surface, split into the part
    /// its own colours give and the part its material colour multiplies, the surface's area
    /// and its bounds.
    struct Look {
        Vec3 fixed{}, tinted{};
        float area = 0;
        Vec3 min{}, max{};
    };
    Look Surface() const;
};

/// Appends flat-shaded primitives to a mesh under a current transform, colour and swing.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& out) : out_(out) {}

    /// Transform applied to every following primitive (mesh units).
    void SetTransform(const Mat4& m) { transform_ = m; }
    /// Colour of following primitives; tinted ones take the material colour as a multiplier.
    void SetColor(Color c, bool tinted = true);
    /// Following primitives turn with the limb swing by share about the pivot height.
    void SetSwing(float share, float pivotHeight);

    /// One triangle with its face normal; Cross(b - a, c - a) must point outwards.
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    /// A quad a-b-c-d in order around its edge; Cross(b - a, c - a) must point outwards.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
    /// Faces of a box by the way their normal points (front is +z).
    enum BoxFace : unsigned {
        kRightFace = 1,
        kLeftFace = 2,
        kTopFace = 4,
        kBottomFace = 8,
        kFrontFace = 16,
        kBackFace = 32,
        kAllFaces = 63
    };
    /// Axis-aligned box around center with the faces in the mask (a face always hidden by
    /// another part can be left out).
    void Box(Vec3 center, Vec3 size, unsigned faces = kAllFaces);
    /// Upright prism from base centre up by height, radius at the bottom and at the top
    /// (0 at the top makes a cone), with segments sides; without withBottom, open below (it
    /// stands on something that hides it).
    void Cylinder(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                  bool withBottom = true);
    /// Low-poly sphere of rings x segments faces (radius per axis gives an ellipsoid).
    void Sphere(Vec3 center, Vec3 radius, int rings, int segments);
    /// A flat square at height y spanning [x0, x1] x [z0, z1], facing up, with UVs in units
    /// of uvScale.
    void Ground(float x0, float z0, float x1, float z1, float y, float uvScale);

private:
    uint32_t Emit(Vec3 p, Vec3 n, float u, float v);
    /// A flat convex polygon, corners in order with Cross(c1 - c0, c2 - c0) outwards.
    void Polygon(const std::vector<Vec3>& corners);

    MeshData& out_;
    Mat4 transform_{};
    uint8_t color_[4] = {255, 255, 255, 255};
    float tint_ = 1, swing_ = 0, pivot_ = 0;
};

}  // namespace eng
