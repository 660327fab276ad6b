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

private:
    std::vector<btVector3> forward_, axle_;
    std::vector<btScalar> forwardImpulse_, sideImpulse_;
};

} // namespace furrow
