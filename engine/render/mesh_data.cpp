/*
 * Builds flat-shaded triangle meshes from simple shapes and measures finished ones. The shape
 * methods work in local coordinates and pass corners through the current transform, and Emit
 * appends each resulting vertex with the colour, tint and swing set at that moment. State must
 * therefore be set before the shape it applies to. Normals come from corner order after the
 * transform, so winding decides which way a face looks. The queries on MeshData read the vertices
 * and indices afresh on each call.
 */
#include "engine/render/mesh_data.hpp"

#include <cassert>
#include <cmath>

namespace eng {

bool MeshData::animated() const {
    for (const auto& v : vertices)
        if (v.swing != 0.0f) return true;
    return false;
}

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    // An empty mesh gives a zero box at the origin, since there is no first vertex to start from.
    if (vertices.empty()) {
        min = max = Vec3{};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    min = max = vertices[0].position;
    for (const auto& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y), std::min(min.z, v.position.z)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y), std::max(max.z, v.position.z)};
    }
}

// Averages face colour by area, split by tint into a fixed and a tinted part. With two faces of
// area 2, one untinted black and one fully tinted white, fixed is 0 and tinted is 2 / 4 = 0.5 per
// channel.
MeshData::Look MeshData::Surface() const {
    Look look;
    Bounds(look.min, look.max);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const Vec3 ab = vertices[indices[i + 1]].position - a.position;
        const float area = 0.5f * Vec3::Cross(ab, vertices[indices[i + 2]].position - a.position).magnitude();
        // Faces are flat: the first corner's colour is the face's.
        const Vec3 color = Vec3{static_cast<float>(a.color[0]), static_cast<float>(a.color[1]),
                                static_cast<float>(a.color[2])} *
                           (area / 255.0f);
        look.fixed = look.fixed + color * (1 - a.tint);
        look.tinted = look.tinted + color * a.tint;
        look.area += area;
    }
    // Without any area the sums stay undivided, which avoids dividing by zero.
    if (look.area > 0) {
        look.fixed = look.fixed / look.area;
        look.tinted = look.tinted / look.area;
    }
    return look;
}

void MeshBuilder::SetColor(Color c, bool tinted) {
    // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(f) * 255.0f)); };
    color_[0] = byte(c.r);
    color_[1] = byte(c.g);
    color_[2] = byte(c.b);
    color_[3] = byte(c.a);
    tint_ = tinted ? 1.0f : 0.0f;
}

void MeshBuilder::SetSwing(float share, float pivotHeight) {
    swing_ = share;
    pivot_ = pivotHeight;
}

// Takes a position and normal already in mesh space and returns the new vertex's index. Vertices
// are never merged here; callers share one by reusing its index.
uint32_t MeshBuilder::Emit(Vec3 p, Vec3 n, float u, float v) {
    MeshVertex vx;
    vx.position = p;
    vx.normal = n;
    for (int i = 0; i < 4; ++i) vx.color[i] = color_[i];
    vx.tint = tint_;
    vx.swing = swing_;
    // The pivot is in mesh units: it moves with the primitive's transform.
    vx.pivotHeight = transform_.MultiplyPoint3x4(Vec3{0, pivot_, 0}).y;
    vx.u = u;
    vx.v = v;
    out_.vertices.push_back(vx);
    return static_cast<uint32_t>(out_.vertices.size() - 1);
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 A = transform_.MultiplyPoint3x4(a), B = transform_.MultiplyPoint3x4(b),
         C = transform_.MultiplyPoint3x4(c);
    Vec3 n = Vec3::Cross(B - A, C - A);
    // Returning before Emit leaves no unused vertices behind and avoids normalizing a zero vector.
    if (n.sqrMagnitude() < 1e-14f) return;  // the pole of a sphere, a cone's tip
    n = n.normalized();
    out_.indices.push_back(Emit(A, n, a.x, a.z));
    out_.indices.push_back(Emit(B, n, b.x, b.z));
    out_.indices.push_back(Emit(C, n, c.x, c.z));
}

// Corners go around the edge in order, and the split runs from a to c. The 0.9999 limit lets the
// two halves differ by about 0.8 degrees.
void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Vec3 A = transform_.MultiplyPoint3x4(a), B = transform_.MultiplyPoint3x4(b),
         C = transform_.MultiplyPoint3x4(c), D = transform_.MultiplyPoint3x4(d);
    Vec3 n = Vec3::Cross(B - A, C - A), m = Vec3::Cross(C - A, D - A);
    // A flat quad's triangles share the corners and one normal, so the GPU shades four corners
    // instead of six; one shrunk to a triangle (at a pole) or bent keeps two triangles.
    const bool flat = n.sqrMagnitude() >= 1e-14f && m.sqrMagnitude() >= 1e-14f &&
                      Vec3::Dot(n.normalized(), m.normalized()) > 0.9999f;
    if (!flat) {
        // The untransformed corners are passed because Triangle applies the transform itself.
        Triangle(a, b, c);
        Triangle(a, c, d);
        return;
    }
    n = n.normalized();
    uint32_t ia = Emit(A, n, a.x, a.z), ib = Emit(B, n, b.x, b.z);
    uint32_t ic = Emit(C, n, c.x, c.z), id = Emit(D, n, d.x, d.z);
    out_.indices.insert(out_.indices.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::Box(Vec3 center, Vec3 size, unsigned faces) {
    Vec3 h = size * 0.5f;
    // Each face: its normal n and two edge directions u, v with Cross(u, v) = n.
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 n = axes[axis], u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            // Two bits per axis, positive side first: 1 and 2 for right and left, 4 and 8 for up
            // and down, 16 and 32 for forward and back. A mask of 55 leaves out only the bottom.
            const unsigned face = 1u << (2 * axis + (sign > 0 ? 0 : 1));
            if ((faces & face) == 0) continue;
            // Swapping the edge directions on the negative side reverses the winding, so that face
            // also looks outward.
            Vec3 nn = n * sign, uu = sign > 0 ? u : v, vv = sign > 0 ? v : u;
            Vec3 c = center + Vec3::Scale(nn, h);
            Vec3 du = Vec3::Scale(uu, h), dv = Vec3::Scale(vv, h);
            Quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv);
        }
    }
}

void MeshBuilder::Cylinder(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                           bool withBottom) {
    assert(segments >= 3);
    Vec3 top = base + Vec3{0, height, 0};
    auto ring = [&](Vec3 c, float r, int i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        return c + Vec3{r * std::sin(a), 0, r * std::cos(a)};
    };
    std::vector<Vec3> topCap, bottomCap;
    for (int i = 0; i < segments; ++i) {
        Vec3 p0 = ring(base, bottomRadius, i), p1 = ring(base, bottomRadius, i + 1);
        Vec3 q0 = ring(top, topRadius, i), q1 = ring(top, topRadius, i + 1);
        if (topRadius > 0)
            Quad(p0, p1, q1, q0);
        else
            Triangle(p0, p1, top);
        topCap.push_back(q0);
        // Walking the ring backwards makes the bottom cap face down, while the top cap faces up.
        bottomCap.push_back(ring(base, bottomRadius, segments - i));
    }
    if (topRadius > 0) Polygon(topCap);
    if (bottomRadius > 0 && withBottom) Polygon(bottomCap);
}

// Needs at least three corners of a convex, flat outline, the first three not in one line, because
// they alone give the normal. Six corners make four triangles.
void MeshBuilder::Polygon(const std::vector<Vec3>& corners) {
    // A flat cap takes corners - 2 triangles fanned from one corner, sharing the corners and
    // one normal, instead of one triangle per side from the middle.
    std::vector<Vec3> world;
    for (const Vec3& c : corners) world.push_back(transform_.MultiplyPoint3x4(c));
    const Vec3 n = Vec3::Cross(world[1] - world[0], world[2] - world[0]).normalized();
    const uint32_t first = static_cast<uint32_t>(out_.vertices.size());
    for (size_t i = 0; i < corners.size(); ++i) Emit(world[i], n, corners[i].x, corners[i].z);
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
        out_.indices.insert(out_.indices.end(), {first, first + i, first + i + 1});
}

// Rings run from the top pole down, and each quad lists its lower edge first so that it faces
// outward. Quads share no vertices with their neighbours, which keeps the facets hard-edged.
void MeshBuilder::Sphere(Vec3 center, Vec3 radius, int rings, int segments) {
    assert(rings >= 2 && segments >= 3);
    auto at = [&](int ring, int seg) {
        float phi = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        float theta = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(segments);
        return center + Vec3{radius.x * std::sin(phi) * std::sin(theta), radius.y * std::cos(phi),
                             radius.z * std::sin(phi) * std::cos(theta)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) Quad(at(r + 1, s), at(r + 1, s + 1), at(r, s + 1), at(r, s));
}

// The face looks up when x0 < x1 and z0 < z1 under an upright transform; swapping just one pair
// turns it over.
void MeshBuilder::Ground(float x0, float z0, float x1, float z1, float y, float uvScale) {
    Vec3 a{x0, y, z0}, b{x0, y, z1}, c{x1, y, z1}, d{x1, y, z0};
    Vec3 A = transform_.MultiplyPoint3x4(a), B = transform_.MultiplyPoint3x4(b);
    Vec3 C = transform_.MultiplyPoint3x4(c), D = transform_.MultiplyPoint3x4(d);
    Vec3 n = Vec3::Cross(B - A, C - A).normalized();
    // uvScale is the length one texture repeat covers: at 4, x from 0 to 20 gives u from 0 to 5.
    // Zero or less falls back to one repeat per unit.
    float s = uvScale > 0 ? 1.0f / uvScale : 1.0f;
    uint32_t ia = Emit(A, n, a.x * s, a.z * s), ib = Emit(B, n, b.x * s, b.z * s);
    uint32_t ic = Emit(C, n, c.x * s, c.z * s), id = Emit(D, n, d.x * s, d.z * s);
    out_.indices.insert(out_.indices.end(), {ia, ib, ic, ia, ic, id});
}

}  // namespace eng
