#pragma once
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <functional>
#include <vector>

namespace furrow {

// Bullet's ray-cast vehicle with our own tyre friction:
// - brakes and rolling resistance act whatever the engine does (Bullet reads
//   the brake only while the engine force is zero);
// - a wheel over its grip limit always has its forward impulse scaled, even
//   when its side impulse is exactly zero (Bullet skips that case and lets a
//   car standing straight start with far too much push);
// - the rolling impulse is shared among the wheels on the ground.
// It also does nothing while the chassis sleeps or is kinematic, and calls
// a hook first so that the driver's controls go in every step.
class VehicleBody : public btRaycastVehicle {
public:
    VehicleBody(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster);

    void updateAction(btCollisionWorld* world, btScalar step) override;
    void updateFriction(btScalar step) override;

    std::function<void(float)> beforeStep;
    // Share of a wheel's load that resists rolling.
    float rollingResistance = 0.02f;
    // Standing on the brakes: the braked wheels hold the chassis still as a
    // whole. Wheel by wheel, friction works as a damper and lets it creep.
    bool holding = false;

private:
    void Hold(btRigidBody& chassis, btScalar dt);
    // What gravity and the hitch added to the chassis' speed in the last
    // step; holding still cancels the next step's share in advance, or the
    // vehicle would creep by that much every step.
    btVector3 lastVelocity_{0, 0, 0};
    bool hasLastVelocity_ = false;
    std::vector<btVector3> forward_, axle_;
    std::vector<btScalar> forwardImpulse_, sideImpulse_;
};

} // namespace furrow
