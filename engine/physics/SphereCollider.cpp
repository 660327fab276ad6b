/*
 * Turns the collider's radius into a Bullet sphere.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace furrow {

void SphereCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale, Use) const {
    float s = std::max({scale.x, scale.y, scale.z});
    // At scale (1, 2, 1) a radius of -0.5 gives 1; a radius of zero becomes 0.001.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * s, 1e-3f));
}

} // namespace furrow
