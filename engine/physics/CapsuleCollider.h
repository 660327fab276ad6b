/*
 * Describes a capsule by centre, radius, height and axis, and gives the Collider base what it
 * needs to build, place and compare the shape.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace furrow {

class CapsuleCollider : public Collider {
public:
    // The values double as indices into the scale vector in BuildShape.
    enum Direction { X = 0, Y = 1, Z = 2 };

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c);
    float radius() const { return radius_; }
    void SetRadius(float r);
    // End to end, the caps included.
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);

    template <class V> void Fields(V& v) {
        Collider::Fields(v);
        v("center", center_);
        v("radius", radius_);
        v("height", height_);
        v("direction", direction_);
    }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale, Use use) const override;
    // Bullet's capsule is centred on its own origin, so the centre travels separately as the
    // offset.
    Vector3 ShapeOffset() const override { return center_; }
    // Collider::bounds compares this key with the built one, so a parameter left out would let a
    // stale shape pass as current.
    ShapeKey shapeKey() const override {
        return {center_.x, center_.y, center_.z, radius_, height_, static_cast<float>(direction_), 0, 0};
    }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = Y;
};

} // namespace furrow
