/*
 * Builds the Bullet shape of a box from its size and the scale it is given. The setters store the
 * new value before calling ShapeChanged, so whatever that reads is up to date.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace furrow {

void BoxCollider::SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale, Use) const {
    // A negative or zero size still gives a box with some thickness: each half size is at least
    // 0.001.
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    half = {std::max(std::fabs(half.x), 1e-3f), std::max(std::fabs(half.y), 1e-3f),
            std::max(std::fabs(half.z), 1e-3f)};
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin sits inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

Collider::ShapeKey BoxCollider::shapeKey() const {
    return {center_.x, center_.y, center_.z, size_.x, size_.y, size_.z, 0, 0};
}

} // namespace furrow
