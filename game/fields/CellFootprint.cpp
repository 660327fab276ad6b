/*
 * Projects a collider onto a field's local x-z plane and tests the outline against square cells.
 * The outline is a centre plus up to three half-edge vectors, whose signed sums span the shape. Of
 * builds it from a collider and Box from given edges; Extents and Overlaps then work on the stored
 * vectors alone.
 */
#include "game/fields/CellFootprint.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace furrow {

namespace {

// The field's z becomes the y of the 2D vector.
Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// Below this the edge is seen end-on and adds nothing to the outline.
constexpr float kFlatEdge = 1e-6f;

} // namespace

// A box collider keeps its rotation, while other shapes use their bounding box. For an unrotated
// box of size 2 x 1 x 4 on a level, unscaled field, the half edges become (1, 0), (0, 0) and (0,
// 2); the middle one is dropped and two remain. A tilted box can keep all three.
CellFootprint CellFootprint::Of(const Collider& collider, const Transform& field) {
    Vector3 center, edges[3];
    if (const auto* box = ComponentCast<BoxCollider>(&collider)) {
        const Transform& t = box->transform();
        const Vector3 half = box->size() * 0.5f;
        center = t.TransformPoint(box->center());
        edges[0] = t.TransformVector({half.x, 0, 0});
        edges[1] = t.TransformVector({0, half.y, 0});
        edges[2] = t.TransformVector({0, 0, half.z});
    } else {
        const Bounds b = collider.bounds();
        const Vector3 e = b.extents();
        center = b.center;
        edges[0] = {e.x, 0, 0};
        edges[1] = {0, e.y, 0};
        edges[2] = {0, 0, e.z};
    }
    CellFootprint f;
    f.center_ = Flat(field.InverseTransformPoint(center));
    for (const Vector3& e : edges) {
        Vector2 flat = Flat(field.InverseTransformVector(e));
        if (flat.sqrMagnitude() > kFlatEdge) f.halfEdges_[static_cast<std::size_t>(f.count_++)] = flat;
    }
    return f;
}

CellFootprint CellFootprint::Box(Vector2 center, Vector2 halfX, Vector2 halfZ) {
    CellFootprint f;
    f.center_ = center;
    f.halfEdges_[0] = halfX;
    f.halfEdges_[1] = halfZ;
    f.count_ = 2;
    return f;
}

// Summing absolute components gives the half size of the enclosing upright rectangle: half edges
// (1, 1) and (-1, 1) give (2, 2).
Vector2 CellFootprint::Extents() const {
    Vector2 e;
    for (int k = 0; k < count_; ++k) {
        e.x += std::fabs(halfEdges_[static_cast<std::size_t>(k)].x);
        e.y += std::fabs(halfEdges_[static_cast<std::size_t>(k)].y);
    }
    return e;
}

// The cell is given by its centre and half its side. Shapes that merely touch do not overlap, as
// the comparisons use >=.
bool CellFootprint::Overlaps(Vector2 cell, float half) const {
    // Separating axes: the square's two and the normal of each edge.
    const Vector2 d = center_ - cell;
    const Vector2 e = Extents();
    // The cheap test on the square's own axes rejects distant cells before the loop.
    if (std::fabs(d.x) >= half + e.x || std::fabs(d.y) >= half + e.y) return false;
    for (int k = 0; k < count_; ++k) {
        const Vector2 edge = halfEdges_[static_cast<std::size_t>(k)];
        // The normal is not scaled to unit length; distance and reach both grow with its length,
        // so the comparison still holds.
        const Vector2 n{-edge.y, edge.x};
        float reach = half * (std::fabs(n.x) + std::fabs(n.y));
        // Edge k is perpendicular to its own normal and adds nothing, so it is skipped.
        for (int m = 0; m < count_; ++m)
            if (m != k) reach += std::fabs(Vector2::Dot(halfEdges_[static_cast<std::size_t>(m)], n));
        // With half 0.5, half edges (1, 1) and (-1, 1) and d = (2.2, 2.2), the upright test passes
        // because 2.2 < 2.5. The second edge's normal (-1, -1) gives a distance of 4.4 against a
        // reach of 1 + 2 = 3, so the shapes are apart.
        if (std::fabs(Vector2::Dot(d, n)) >= reach) return false;
    }
    return true;
}

} // namespace furrow
