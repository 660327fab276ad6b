/*
 * Describes a sphere to the Collider base through three overrides: the shape, its offset and a
 * key.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace furrow {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("center", center_);
        v("radius", radius_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const override;
    Vector3 ShapeOffset() const override { return center_; }
    // Holds both fields, so a change of either gives a different key; the rest is zero padding.
    ShapeKey shapeKey() const override { return {center_.x, center_.y, center_.z, radius_, 0, 0, 0, 0}; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace furrow
