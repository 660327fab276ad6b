/*
 * Lets game code steer one simulated body while PhysicsWorld registers it and applies its pending
 * edits. Changing a setting stores it and, where Bullet needs it, marks a registered body dirty;
 * calls that touch Bullet go through ready(), which flushes first, so a new mass counts for a
 * force added right after it. Without registration, velocities read as zero, the pose comes from
 * the transform, and pushes are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace furrow {

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

PhysicsWorld& Rigidbody::physics() const { return gameObject().world().Get<PhysicsWorld>(); }

Rigidbody::Settings Rigidbody::settings() const {
    // Filled by position, so the order must match the fields of Settings; two swapped floats would
    // still compile.
    return {mass_,        drag_,        angularDrag_,        useGravity_,
            isKinematic_, constraints_, collisionDetection_, sleepThreshold_,
            centerOfMass_};
}

// Callers check registered_ first, because body_ is dereferenced without a test. Though const, it
// may flush, so even a getter can apply edits.
btRigidBody& Rigidbody::ready() const {
    if (dirty_) physics().Flush();
    return *body_;
}

btRigidBody& Rigidbody::bulletBody() {
    if (!body_) physics().Register(*this);
    return ready();
}

void Rigidbody::OnEnable() { physics().Register(*this); }
void Rigidbody::OnDisable() { physics().Unregister(*this); }
void Rigidbody::OnDestroy() {
    // Catches a body still registered here, for instance one that bulletBody() registered without
    // OnEnable.
    if (registered_) physics().Unregister(*this);
}

// Settings are picked up by the physics world at the next step or query.
namespace {
// The value is kept even when unregistered; a null physics only skips the dirty mark.
template <class T> void Change(Rigidbody& rb, T& field, T value, PhysicsWorld* physics) {
    field = value;
    if (physics) physics->MarkDirty(rb);
}
} // namespace

void Rigidbody::SetMass(float mass) { Change(*this, mass_, mass, registered_ ? &physics() : nullptr); }
void Rigidbody::SetDrag(float drag) { Change(*this, drag_, drag, registered_ ? &physics() : nullptr); }
void Rigidbody::SetAngularDrag(float drag) {
    Change(*this, angularDrag_, drag, registered_ ? &physics() : nullptr);
}
void Rigidbody::SetUseGravity(bool use) {
    Change(*this, useGravity_, use, registered_ ? &physics() : nullptr);
}
void Rigidbody::SetIsKinematic(bool k) { Change(*this, isKinematic_, k, registered_ ? &physics() : nullptr); }
void Rigidbody::SetConstraints(int bits) {
    Change(*this, constraints_, bits, registered_ ? &physics() : nullptr);
}
// Needs no dirty mark, since settings() leaves interpolation_ out.
void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    Change(*this, collisionDetection_, mode, registered_ ? &physics() : nullptr);
}
void Rigidbody::SetSleepThreshold(float energy) {
    Change(*this, sleepThreshold_, energy, registered_ ? &physics() : nullptr);
}
void Rigidbody::SetCenterOfMass(Vector3 local) {
    Change(*this, centerOfMass_, local, registered_ ? &physics() : nullptr);
}

Vector3 Rigidbody::velocity() const { return registered_ ? FromBt(ready().getLinearVelocity()) : Vector3{}; }

void Rigidbody::SetVelocity(Vector3 v) {
    if (!registered_) return;
    btRigidBody& b = ready();
    b.setLinearVelocity(ToBt(v));
    // A sleeping body is not integrated, so the new velocity would not move it without this.
    b.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return registered_ ? FromBt(ready().getAngularVelocity()) : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!registered_) return;
    btRigidBody& b = ready();
    b.setAngularVelocity(ToBt(w));
    b.activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!registered_) return {};
    btRigidBody& b = ready();
    // Bullet takes the point as an offset from the centre of mass, in world axes.
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

Vector3 Rigidbody::position() const {
    if (!registered_) return transform().position();
    const btTransform& pose = ready().getWorldTransform();
    Quaternion rot = FromBt(pose.getRotation());
    // Bullet's origin is the centre of mass, so the scaled and rotated offset is taken off. With
    // origin (0, 5, 0), offset (0, 1, 0), scale 2 and no rotation, the object sits at (0, 3, 0).
    return FromBt(pose.getOrigin()) - rot * Vector3::Scale(transform().lossyScale(), applied_.centerOfMass);
}

Quaternion Rigidbody::rotation() const {
    return registered_ ? FromBt(ready().getWorldTransform().getRotation()) : transform().rotation();
}

// The transform leads: a kinematic body follows it with the matching
// velocity, a dynamic one is placed there.
void Rigidbody::MovePosition(Vector3 position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(Quaternion rotation) { transform().SetRotation(rotation); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!registered_ || isKinematic_) return;
    btRigidBody& b = ready();
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Bullet divides by the mass later, so this cancels it: 3 at mass 4 becomes force 12,
        // which gives 3 again.
        b.applyCentralForce(f * mass_);
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b.applyCentralImpulse(f * mass_);
        break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (!registered_ || isKinematic_) return;
    btRigidBody& b = ready();
    btVector3 f = ToBt(force);
    // A push off the centre also spins the body. The mass factor below cancels only mass, so that
    // spin still depends on the inertia.
    btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        b.applyForce(f * mass_, rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        b.applyImpulse(f * mass_, rel);
        break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!registered_ || isKinematic_) return;
    btRigidBody& b = ready();
    btVector3 t = ToBt(torque);
    // Acceleration and velocity change ignore the inertia, as with forces and mass.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        t = b.getInvInertiaTensorWorld().inverse() * t;
    // The inertia is already dealt with, so this only picks the timing: gathered for the step, or
    // changing the spin at once.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b.applyTorque(t);
    else
        b.applyTorqueImpulse(t);
    b.activate(true);
}

bool Rigidbody::IsSleeping() const { return registered_ && ready().getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (registered_) ready().activate(true);
}

void Rigidbody::Sleep() {
    if (!registered_ || isKinematic_) return;
    btRigidBody& b = ready();
    // Cleared first, so that a later wake-up does not resume the old motion.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::AttachAction(btActionInterface* action) {
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
    actions_.push_back(action);
    // Out of the world the action is only remembered in actions_. The pointer is not owned, so
    // detach it before deleting the action.
    if (inWorld_) physics().bullet().addAction(action);
}

void Rigidbody::DetachAction(btActionInterface* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    actions_.erase(it);
    if (inWorld_) physics().bullet().removeAction(action);
}

} // namespace furrow
