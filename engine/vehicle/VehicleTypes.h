#pragma once

namespace furrow {

// Registers the vehicle and driving-camera components under the names
// scene files use.
void RegisterVehicleTypes();

} // namespace furrow
