/*
 * Ties a collider's life cycle to the world's PhysicsWorld: enabling registers it, disabling or
 * destroying unregisters it, and edits only mark it dirty. The shape itself is made by the
 * subclass through BuildShape, which bounds also calls when the built shape no longer matches the
 * current settings.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cmath>

namespace furrow {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(PhysicMaterial material) {
    material_ = material;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // An unregistered collider has nobody to tell; its new values are simply stored.
    if (registered_) gameObject().world().Get<PhysicsWorld>().MarkDirty(*this);
}

void Collider::OnEnable() { gameObject().world().Get<PhysicsWorld>().Register(*this); }

void Collider::TransformChanged(Transform&) {
    // Only static colliders report moves, so one that belongs to a body stays silent here.
    if (physics_ && home_ == Home::Static) physics_->NoteMoved(*this);
}
void Collider::OnDisable() { gameObject().world().Get<PhysicsWorld>().Unregister(*this); }
void Collider::OnDestroy() {
    if (registered_) gameObject().world().Get<PhysicsWorld>().Unregister(*this);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    Vector3 scale{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const btCollisionShape* shape = shape_.get();
    std::unique_ptr<btCollisionShape> fresh;
    // An edit or rescale may not have reached shape_ yet, so a temporary shape answers for the
    // current values and shape_ stays as it is.
    if (!shape || builtKey_ != shapeKey() || builtScale_ != scale) {
        fresh = BuildShape(scale, Use::Static);
        shape = fresh.get();
    }
    btVector3 lo, hi;
    shape->getAabb(ToBt(t.TransformPoint(ShapeOffset()), t.rotation()), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

} // namespace furrow
