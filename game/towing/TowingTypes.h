#pragma once

namespace furrow {

// Registers the component types of the tow hitch, its tips, the gear
// switch, ropes and towable cars.
void RegisterTowingTypes();

} // namespace furrow
