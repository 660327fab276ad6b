/*
 * Turns a view-projection matrix into six inward-facing planes and tests spheres against them. The
 * constructor scales the planes to unit normals, which lets Intersects compare plane distances
 * directly with a radius.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace furrow {

Frustum::Frustum(const Matrix4x4& m) {
    auto row = [&](int r) { return Vector4(m(r, 0), m(r, 1), m(r, 2), m(r, 3)); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vector4 a, Vector4 b, float s) {
        return Vector4(a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s);
    };
    // A point is inside when -w <= x, y, z <= w in clip space, so each bound is row 3 plus or
    // minus another row.
    planes_ = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
               add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
    for (auto& p : planes_) {
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0) p = Vector4(p.x / len, p.y / len, p.z / len, p.w / len);
    }
}

// Conservative: a sphere outside near a corner can still pass. For plane (1, 0, 0, 1), a centre at
// x = -1.5 gives -0.5, kept with radius 1 but culled with 0.25.
bool Frustum::Intersects(Vector3 c, float radius) const {
    for (const auto& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

} // namespace furrow
