#pragma once
#include "engine/math/Vector2.h"

#include <array>

namespace furrow {

class Collider;
class Transform;

// Where a collider stands over a field, seen from above in the field's own
// frame (x across the rows, z along them): a convex outline made of up to
// three edge vectors around a centre, so that a turned box keeps its shape.
class CellFootprint {
public:
    // A box collider by its own box, any other collider by its world bounds.
    static CellFootprint Of(const Collider& collider, const Transform& field);
    static CellFootprint Box(Vector2 center, Vector2 halfX, Vector2 halfZ);

    Vector2 center() const { return center_; }
    // Half the width of the outline along the field's x and z axes.
    Vector2 Extents() const;
    // Whether the outline overlaps the square of half size half around cell.
    bool Overlaps(Vector2 cell, float half) const;

private:
    Vector2 center_;
    std::array<Vector2, 3> halfEdges_{};
    int count_ = 0;
};

} // namespace furrow
