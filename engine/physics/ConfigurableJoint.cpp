/*
 * Keeps a Bullet six-axis spring constraint in step with the joint's fields. Enabling only
 * registers the joint; Refresh later creates the constraint once the bodies are in the world. It
 * compares the wanted frame and limits with the copies saved when they were last applied: a
 * changed frame rebuilds the constraint, changed limits are rewritten in place, and the drive is
 * recomputed each time it gets that far. Disconnect takes the constraint out of the world again.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

// The axes become the matrix columns. y is rebuilt from z and x, so secondary need not be
// perpendicular to axis. If x or z comes out zero there is no usable frame, and the identity is
// returned.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.normalized();
    Vector3 z = Vector3::Cross(x, secondary).normalized();
    if (x == Vector3{} || z == Vector3{}) return btMatrix3x3::getIdentity();
    Vector3 y = Vector3::Cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// Undoes a per-axis scale; a component whose scale is zero is passed through to avoid dividing by
// it.
Vector3 Unscale(Vector3 v, Vector3 s) {
    return {s.x != 0 ? v.x / s.x : v.x, s.y != 0 ? v.y / s.y : v.y, s.z != 0 ? v.z / s.z : v.z};
}

// lo == hi locks an axis, lo < hi limits it, lo > hi frees it.
void Range(ConfigurableJointMotion m, float lo, float hi, float& outLo, float& outHi) {
    switch (m) {
    case ConfigurableJointMotion::Locked:
        outLo = outHi = 0;
        break;
    case ConfigurableJointMotion::Limited:
        outLo = lo, outHi = hi;
        break;
    case ConfigurableJointMotion::Free:
        outLo = 1, outHi = -1;
        break;
    }
}

} // namespace

ConfigurableJoint::ConfigurableJoint() = default;
ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::SetConnectedBody(Rigidbody* body) { connectedBody_.reset(body); }

void ConfigurableJoint::OnEnable() { gameObject().world().Get<PhysicsWorld>().Register(*this); }

void ConfigurableJoint::OnDisable() {
    PhysicsWorld& physics = gameObject().world().Get<PhysicsWorld>();
    Disconnect(physics);
    physics.Unregister(*this);
}

void ConfigurableJoint::OnDestroy() {
    PhysicsWorld& physics = gameObject().world().Get<PhysicsWorld>();
    Disconnect(physics);
    physics.Unregister(*this);
}

// The inputs that shape the constraint. Refresh compares them with built_, so an edit to one of
// them leads to a reconnect there.
ConfigurableJoint::Frame ConfigurableJoint::WantedFrame(Rigidbody* own) const {
    return {own,           connectedBody_.get(),          anchor_,        connectedAnchor_, axis,
            secondaryAxis, autoConfigureConnectedAnchor_, enableCollision};
}

void ConfigurableJoint::Refresh(PhysicsWorld& physics, float dt) {
    if (broken_) return;
    // Bullet disables a constraint whose impulse passes the breaking threshold. That is read here
    // as a break, and broken_ keeps later refreshes from connecting again before the component is
    // destroyed.
    if (inWorld_ && !constraint_->isEnabled()) {
        broken_ = true;
        Disconnect(physics);
        gameObject().world().Destroy(this);
        return;
    }
    Rigidbody* own = GetComponent<Rigidbody>();
    Rigidbody* connected = connectedBody_.get();
    // A null connected body is allowed and means the world; a body joined to itself is not.
    bool ready = own && own->inWorld() && connected != own && (!connected || connected->inWorld());
    if (!ready) {
        Disconnect(physics);
        return;
    }
    if (!inWorld_ || !(WantedFrame(own) == built_)) Connect(physics, *own, connected);
    if (!limitsApplied_ || !(WantedLimits(dt) == applied_)) ApplyLimits(dt);
    ApplyDrive(); // follows the load every step
}

// dt is part of the comparison because spring softness and the breaking impulse are computed from
// it.
ConfigurableJoint::Limits ConfigurableJoint::WantedLimits(float dt) const {
    return {{xMotion, yMotion, zMotion, angularXMotion, angularYMotion, angularZMotion},
            linearLimit,
            lowAngularXLimit,
            highAngularXLimit,
            angularYLimit,
            angularZLimit,
            linearLimitSpring,
            angularXLimitSpring,
            angularYZLimitSpring,
            breakForce,
            dt};
}

// The constraint holds references to its bodies, so it must leave the world before either body
// does. The inWorld_ test also covers a joint that has no constraint yet.
void ConfigurableJoint::Release(PhysicsWorld& physics, const btRigidBody& leaving) {
    if (!inWorld_) return;
    if (&constraint_->getRigidBodyA() == &leaving || &constraint_->getRigidBodyB() == &leaving)
        Disconnect(physics);
}

void ConfigurableJoint::Connect(PhysicsWorld& physics, Rigidbody& own, Rigidbody* connected) {
    // The old constraint must be out of the world before make_unique's result replaces and frees
    // it.
    Disconnect(physics);
    // Body B is this one, so the measured motion is this body's relative
    // to the connected one (or the world).
    btRigidBody& b = own.bulletBody();
    Vector3 scaleB = own.transform().lossyScale();
    // Bullet measures frames from the centre of mass, so that is subtracted before scaling: anchor
    // y 1, centre y 0.25 and scale 2 give 1.5.
    btTransform frameB(JointBasis(axis, secondaryAxis),
                       ToBt(Vector3::Scale(scaleB, anchor_ - own.centerOfMass())));
    btTransform jointWorld = b.getWorldTransform() * frameB;

    if (connected) {
        btRigidBody& a = connected->bulletBody();
        Vector3 scaleA = connected->transform().lossyScale();
        btTransform frameA;
        if (autoConfigureConnectedAnchor_) {
            // The same world frame seen from the other body, so the joint starts with no error.
            frameA = a.getWorldTransform().inverse() * jointWorld;
            connectedAnchor_ = Unscale(FromBt(frameA.getOrigin()), scaleA) + connected->centerOfMass();
        } else {
            frameA.setOrigin(ToBt(Vector3::Scale(scaleA, connectedAnchor_ - connected->centerOfMass())));
            // Only the anchor was given, so the axes are lined up as the bodies stand now, which
            // makes this pose the zero angle.
            frameA.setBasis(a.getWorldTransform().getBasis().transpose() * jointWorld.getBasis());
        }
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_YZX);
    } else {
        // Pinned where it stands unless a world point was given from the start.
        if (autoConfigureConnectedAnchor_ || hadConnectedBody_)
            connectedAnchor_ = FromBt(jointWorld.getOrigin());
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(b, frameB, RO_YZX);
        // Body A is Bullet's fixed body at the world origin, so its frame is given in world
        // coordinates.
        constraint_->setFrames(btTransform(jointWorld.getBasis(), ToBt(connectedAnchor_)), frameB);
    }
    // Roll sits in the middle of the rotation order: yaw can pass 90 degrees.
    physics.bullet().addConstraint(constraint_.get(), !enableCollision);
    inWorld_ = true;
    limitsApplied_ = false; // a new constraint
    // Tells the next Connect that connectedAnchor_ was in a body's space and can't serve as a
    // world point.
    hadConnectedBody_ = connected != nullptr;
    // Saved last, since connectedAnchor_ may have been rewritten above; an earlier copy could
    // differ and cause another reconnect.
    built_ = WantedFrame(&own);
}

void ConfigurableJoint::Disconnect(PhysicsWorld& physics) {
    if (inWorld_) physics.bullet().removeConstraint(constraint_.get());
    // The constraint object stays allocated until Connect replaces it, so inWorld_, not the
    // pointer, says whether it is in use.
    inWorld_ = false;
}

void ConfigurableJoint::ApplyLimits(float dt) {
    btGeneric6DofSpring2Constraint& c = *constraint_;
    float l = linearLimit.limit;
    btVector3 lo, hi;
    ConfigurableJointMotion linear[3] = {xMotion, yMotion, zMotion};
    for (int i = 0; i < 3; ++i)
        Range(linear[i], -l, l, lo[i], hi[i]);
    c.setLinearLowerLimit(lo);
    c.setLinearUpperLimit(hi);

    // The middle axis of the rotation order cannot reach 90 degrees.
    float zLimit = std::min(angularZLimit.limit, 89.0f) * Mathf::Deg2Rad;
    Range(angularXMotion, lowAngularXLimit.limit * Mathf::Deg2Rad, highAngularXLimit.limit * Mathf::Deg2Rad,
          lo[0], hi[0]);
    Range(angularYMotion, -angularYLimit.limit * Mathf::Deg2Rad, angularYLimit.limit * Mathf::Deg2Rad, lo[1],
          hi[1]);
    // An angularZLimit of 120 is held to 89 degrees, about 1.553 rad; a Free axis ignores the cap.
    Range(angularZMotion, -zLimit, zLimit, lo[2], hi[2]);
    c.setAngularLowerLimit(lo);
    c.setAngularUpperLimit(hi);

    // Axes 0-2 are linear, 3-5 angular. A spring softens the limit.
    const SoftJointLimitSpring* springs[6] = {&linearLimitSpring,    &linearLimitSpring,
                                              &linearLimitSpring,    &angularXLimitSpring,
                                              &angularYZLimitSpring, &angularYZLimitSpring};
    const SoftJointLimit* limits[6] = {&linearLimit,       &linearLimit,   &linearLimit,
                                       &highAngularXLimit, &angularYLimit, &angularZLimit};
    for (int i = 0; i < 6; ++i) {
        float k = springs[i]->spring, d = springs[i]->damper;
        float erp = 0.8f, cfm = 0;
        // Turns spring and damper into Bullet's error correction and softness for one step: dt
        // 0.02, spring 100 and damper 2 give erp 2/4 = 0.5 and cfm 1/4 = 0.25. Without a spring
        // the limit stays hard.
        if (k > 0) {
            erp = dt * k / (dt * k + d);
            cfm = 1 / (dt * k + d);
        }
        c.setParam(BT_CONSTRAINT_STOP_ERP, erp, i);
        c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, i);
        c.setBounce(i, limits[i]->bounciness);
    }

    // Bullet compares impulses, not forces: 500 at a dt of 0.02 becomes 10.
    c.setBreakingImpulseThreshold(std::isfinite(breakForce) ? breakForce * dt : SIMD_INFINITY);
    applied_ = WantedLimits(dt);
    limitsApplied_ = true;
}

void ConfigurableJoint::ApplyDrive() {
    btGeneric6DofSpring2Constraint& c = *constraint_;
    bool drive = yMotion != ConfigurableJointMotion::Locked &&
                 (yDrive.positionSpring > 0 || yDrive.positionDamper > 0);
    c.enableSpring(1, drive);
    if (drive) {
        // Spring and damper together push no harder than the maximum force.
        const btRigidBody& a = c.getRigidBodyA();
        const btRigidBody& b = c.getRigidBodyB();
        btVector3 up = c.getCalculatedTransformA().getBasis().getColumn(1);
        float speed = std::fabs((b.getLinearVelocity() - a.getLinearVelocity()).dot(up));
        float error = std::fabs(targetPosition.y - c.getRelativePivotPosition(1));
        // Adding magnitudes gives an upper bound even when spring and damper oppose each other.
        // Spring 1000 at error 0.5 plus damper 100 at speed 2 make 700; with a maximum of 350 both
        // are halved.
        float force = yDrive.positionSpring * error + yDrive.positionDamper * speed;
        float scale = force > yDrive.maximumForce ? yDrive.maximumForce / force : 1.0f;
        c.setStiffness(1, yDrive.positionSpring * scale);
        c.setDamping(1, yDrive.positionDamper * scale);
        c.setEquilibriumPoint(1, targetPosition.y);
    }
}

} // namespace furrow
