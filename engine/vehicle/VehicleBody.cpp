/*
 * Replaces the step entry and the tyre friction of Bullet's ray-cast vehicle. updateVehicle calls
 * updateFriction after casting the wheel rays and applying the suspension, so contacts and loads
 * are current there. Its first loop works out the impulses of the wheels on the ground, Hold then
 * stops the chassis if asked, and the second loop applies the impulses, so that no wheel's push
 * alters what another wheel computes.
 */
#include "engine/vehicle/VehicleBody.h"

#include <BulletDynamics/ConstraintSolver/btContactConstraint.h>

#include <algorithm>
#include <cmath>

namespace furrow {

namespace {

// Forward impulses count half against the grip budget, as in Bullet.
constexpr btScalar kForwardShare = 0.5f;

// The impulse along dir at p that stops the two bodies sliding there,
// within +-limit.
btScalar RollingImpulse(btRigidBody& chassis, btRigidBody& ground, const btVector3& p, const btVector3& dir,
                        btScalar limit, int wheelsOnGround) {
    btVector3 r1 = p - chassis.getCenterOfMassPosition();
    btVector3 r2 = p - ground.getCenterOfMassPosition();
    btScalar vrel = dir.dot(chassis.getVelocityInLocalPoint(r1) - ground.getVelocityInLocalPoint(r2));
    btScalar denom = chassis.computeImpulseDenominator(p, dir) + ground.computeImpulseDenominator(p, dir);
    if (denom <= 0) return 0;
    // The wheels all see the same chassis velocity, so four undivided impulses would overshoot
    // about four times and throw the vehicle backwards.
    btScalar j = -vrel / denom / static_cast<btScalar>(wheelsOnGround);
    return std::clamp(j, -limit, limit);
}

} // namespace

VehicleBody::VehicleBody(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster)
    : btRaycastVehicle(tuning, chassis, raycaster) {}

void VehicleBody::updateAction(btCollisionWorld*, btScalar step) {
    btRigidBody* chassis = getRigidBody();
    // The hook is skipped as well, so new controls reach a sleeping chassis only after something
    // wakes it, as VehicleController::Update does.
    if (!chassis->isActive() || chassis->isStaticOrKinematicObject()) return;
    if (beforeStep) beforeStep(step);
    updateVehicle(step);
}

void VehicleBody::updateFriction(btScalar dt) {
    int n = getNumWheels();
    forward_.assign(static_cast<std::size_t>(n), btVector3(0, 0, 0));
    axle_.assign(static_cast<std::size_t>(n), btVector3(0, 0, 0));
    forwardImpulse_.assign(static_cast<std::size_t>(n), 0);
    sideImpulse_.assign(static_cast<std::size_t>(n), 0);
    btRigidBody& chassis = *getRigidBody();

    int grounded = 0;
    for (int i = 0; i < n; ++i)
        if (m_wheelInfo[i].m_raycastInfo.m_groundObject) ++grounded;

    for (int i = 0; i < n; ++i) {
        auto k = static_cast<std::size_t>(i);
        btWheelInfo& w = m_wheelInfo[i];
        w.m_skidInfo = 1;
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        if (!ground) continue;
        const btVector3& p = w.m_raycastInfo.m_contactPointWS;
        const btVector3& normal = w.m_raycastInfo.m_contactNormalWS;
        // The axle is flattened into the contact plane, so that tyre forces neither lift nor press
        // the vehicle. The order of the cross product below sets the sign: normal +y and axle -x
        // give forward +z.
        btVector3 axle = -getWheelTransformWS(i).getBasis().getColumn(getRightAxis());
        axle -= normal * axle.dot(normal);
        axle.normalize();
        axle_[k] = axle;
        forward_[k] = normal.cross(axle).normalized();
        // Its impulses stay zero, so the second loop adds nothing to what Hold applies.
        if (holding && w.m_brake > 0) continue; // held as a whole below
        resolveSingleBilateral(chassis, p, *ground, p, 0, axle, sideImpulse_[k], dt);

        btScalar load = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
        // The brake is already an impulse per step, so the resistance force is multiplied by dt to
        // match it.
        btScalar hold = w.m_brake + rollingResistance * load * dt;
        btScalar rolling = hold > 0 ? RollingImpulse(chassis, *ground, p, forward_[k], hold, grounded) : 0;
        forwardImpulse_[k] = w.m_engineForce * dt + rolling;

        // With a grip of 100, an impulse of 240 forwards counts as 120; with 160 sideways that
        // makes 200, so both are halved.
        btScalar grip = load * dt * w.m_frictionSlip;
        btScalar x = forwardImpulse_[k] * kForwardShare, y = sideImpulse_[k];
        btScalar sq = x * x + y * y;
        if (sq > grip * grip) w.m_skidInfo = grip / btSqrt(sq);
    }

    if (holding) Hold(chassis, dt);
    btVector3 up = chassis.getCenterOfMassTransform().getBasis().getColumn(getUpAxis());
    for (int i = 0; i < n; ++i) {
        auto k = static_cast<std::size_t>(i);
        btWheelInfo& w = m_wheelInfo[i];
        auto* ground = static_cast<btRigidBody*>(w.m_raycastInfo.m_groundObject);
        if (!ground) continue;
        forwardImpulse_[k] *= w.m_skidInfo;
        sideImpulse_[k] *= w.m_skidInfo;
        const btVector3& p = w.m_raycastInfo.m_contactPointWS;
        btVector3 rel = p - chassis.getCenterOfMassPosition();
        if (forwardImpulse_[k] != 0) chassis.applyImpulse(forward_[k] * forwardImpulse_[k], rel);
        if (sideImpulse_[k] != 0) {
            btVector3 side = axle_[k] * sideImpulse_[k];
            // Less lever arm for the side push: roll influence 0 cannot tip over.
            btVector3 lever = rel - up * (up.dot(rel) * (1 - w.m_rollInfluence));
            // At influence 0.1 a contact 1 m below the centre pushes as if it were 0.1 m below.
            chassis.applyImpulse(side, lever);
            ground->applyImpulse(-side, p - ground->getCenterOfMassPosition());
        }
    }
    // Stored after this step's tyre impulses, so that the difference Hold takes next time is what
    // everything else added since.
    lastVelocity_ = chassis.getLinearVelocity();
    hasLastVelocity_ = true;
}

void VehicleBody::Hold(btRigidBody& chassis, btScalar dt) {
    // The braked wheels together stop the chassis in the ground's plane,
    // at its centre so that it does not rock.
    btVector3 normal(0, 0, 0);
    btScalar capacity = 0;
    for (int i = 0; i < getNumWheels(); ++i) {
        const btWheelInfo& w = m_wheelInfo[i];
        if (!w.m_raycastInfo.m_groundObject || w.m_brake <= 0) continue;
        normal += w.m_raycastInfo.m_contactNormalWS;
        btScalar load = std::min(w.m_wheelsSuspensionForce, w.m_maxSuspensionForce);
        // A wheel holds with the weaker of its brake and its grip. The sum limits the stopping
        // impulse, so a steep enough slope still makes the vehicle slide.
        capacity += std::min(w.m_brake, load * dt * w.m_frictionSlip);
    }
    if (capacity <= 0 || normal.fuzzyZero()) return;
    normal.normalize();
    btVector3 v = chassis.getLinearVelocity();
    // If a slope adds 0.05 m/s per step, a chassis at rest is left at -0.05, and the next step's
    // pull brings it back to 0.
    if (hasLastVelocity_) v += v - lastVelocity_; // what the next step will add
    v -= normal * normal.dot(v);
    btVector3 impulse = v * (-1 / chassis.getInvMass());
    if (impulse.length() > capacity) impulse *= capacity / impulse.length();
    chassis.applyCentralImpulse(impulse);
    btScalar spin = chassis.getAngularVelocity().dot(normal);
    // Inertia times -spin is the angular impulse that cancels just the turning about the normal;
    // pitch and roll on the springs go on.
    chassis.applyTorqueImpulse(chassis.getInvInertiaTensorWorld().inverse() * (normal * -spin));
}

} // namespace furrow
