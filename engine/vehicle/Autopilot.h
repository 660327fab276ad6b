#pragma once
#include "engine/math/Vector3.h"

namespace furrow {

class VehicleController;

// Sets the controller's inputs for one frame of driving towards a point:
// steers at it, holds about speedKmh (slower in sharp turns and when
// closing in) and brakes to a stop at it. Call it every frame; it never
// moves the vehicle itself. True once the vehicle stands at the point.
bool DriveTowards(VehicleController& vehicle, Vector3 target, float speedKmh);

} // namespace furrow
