/*
 * Declares a box-shaped collider with a local centre and size, filling in the hooks that its base
 * class Collider calls for the shape.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace furrow {

class BoxCollider : public Collider {
public:
    // In the object's local frame.
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("center", center_);
        v("size", size_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const override;
    // BuildShape makes the box around the origin, so the centre must be handed over here.
    Vector3 ShapeOffset() const override { return center_; }
    ShapeKey shapeKey() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

} // namespace furrow
