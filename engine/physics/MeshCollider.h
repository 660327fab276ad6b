#pragma once
#include "engine/physics/Collider.h"

#include <vector>

namespace furrow {

// A collider from a vertex list and triangle indices (three per triangle),
// in the object's local frame. A moving body cannot carry a triangle mesh:
// on a dynamic body the mesh's convex hull is used.
class MeshCollider : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool convex);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Replaces the mesh, e.g. after the game deformed it.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("convex", convex_);
        v("vertices", vertices_);
        v("triangles", triangles_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const override;
    ShapeKey shapeKey() const override;

private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    unsigned meshVersion_ = 0;
};

} // namespace furrow
