/*
 * Setters store a value and report the change; BuildShape turns the stored values and the object's
 * scale into a Bullet capsule along the chosen axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace furrow {

void CapsuleCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale, Use) const {
    int axis = std::clamp(direction_, 0, 2);
    float along = scale[axis];
    // A capsule's cross-section stays round, so the larger of the two cross scales wins.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius_) * across, 1e-3f);
    // Bullet wants the length between cap centres: height 2 and radius 0.5 give 1, height 0.8
    // gives 0, a sphere.
    float cylinder = std::max(std::fabs(height_) * along - 2 * r, 0.0f);
    if (axis == X) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == Z) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace furrow
