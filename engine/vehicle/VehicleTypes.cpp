/*
 * Binds six component classes to names in the registry. The compiler does not tie a string to its
 * class, so a class can be renamed while its string stays as existing scenes have it.
 */
#include "engine/vehicle/VehicleTypes.h"

#include "engine/vehicle/CameraSettings.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/CockpitMount.h"
#include "engine/vehicle/OrbitCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelMount.h"

namespace furrow {

void RegisterVehicleTypes() {
    ComponentRegistry::Register<VehicleController>("VehicleController");
    ComponentRegistry::Register<ChaseCamera>("ChaseCamera");
    ComponentRegistry::Register<OrbitCamera>("OrbitCamera");
    ComponentRegistry::Register<CameraSettings>("CameraSettings");
    ComponentRegistry::Register<CockpitMount>("CockpitMount");
    ComponentRegistry::Register<WheelMount>("WheelMount");
}

} // namespace furrow
