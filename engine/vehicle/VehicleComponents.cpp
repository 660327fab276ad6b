/*
 * Registers VehicleController alone, under the name that scene files use.
 */
#include "engine/vehicle/VehicleComponents.h"

#include "engine/vehicle/VehicleController.h"

namespace furrow {

void RegisterVehicleComponents() { ComponentRegistry::Register<VehicleController>("VehicleController"); }

} // namespace furrow
