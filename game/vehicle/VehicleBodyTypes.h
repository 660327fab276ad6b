#pragma once

namespace furrow {

// Registers the component types of the vehicles' bodies and equipment.
void RegisterVehicleBodyTypes();

} // namespace furrow
