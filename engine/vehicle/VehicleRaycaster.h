#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btCollisionObject;

namespace furrow {

class LayerFilter;

// Wheel rays that see only solid ground: never triggers (a trigger cell
// under a wheel would make it float), never the vehicle's own chassis, and
// nothing the chassis' layer does not collide with.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, const LayerFilter& filter);
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    const LayerFilter& filter_;
};

} // namespace furrow
