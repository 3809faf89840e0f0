// A 3x4 affine transform (rotation, scale, translation) for building thousands of instance
// matrices a frame: composing two costs about half what a full 4x4 product does.
#pragma once

#include "engine/core/math.hpp"

namespace eng {

struct Affine {
    /// Rows of the matrix; the fourth column is the translation.
    float r[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    /// Translation * rotation * scale.
    static Affine TRS(Vec3 t, Quat q, Vec3 s) {
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        const float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
        const float wx = w * x, wy = w * y, wz = w * z;
        Affine a;
        a.r[0][0] = (1 - 2 * (yy + zz)) * s.x;
        a.r[0][1] = 2 * (xy - wz) * s.y;
        a.r[0][2] = 2 * (xz + wy) * s.z;
        a.r[1][0] = 2 * (xy + wz) * s.x;
        a.r[1][1] = (1 - 2 * (xx + zz)) * s.y;
        a.r[1][2] = 2 * (yz - wx) * s.z;
        a.r[2][0] = 2 * (xz - wy) * s.x;
        a.r[2][1] = 2 * (yz + wx) * s.y;
        a.r[2][2] = (1 - 2 * (xx + yy)) * s.z;
        a.r[0][3] = t.x;
        a.r[1][3] = t.y;
        a.r[2][3] = t.z;
        return a;
    }
    /// this * b: b applies first.
    Affine operator*(const Affine& b) const {
        Affine o;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 4; ++j)
                o.r[i][j] = r[i][0] * b.r[0][j] + r[i][1] * b.r[1][j] + r[i][2] * b.r[2][j];
            o.r[i][3] += r[i][3];
        }
        return o;
    }
    Vec3 translation() const { return {r[0][3], r[1][3], r[2][3]}; }
};

}  // namespace eng
