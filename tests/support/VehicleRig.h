#pragma once
#include "engine/core/World.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/vehicle/VehicleController.h"

namespace furrow::testing {

// The farm's three kinds of wheeled machine, tuned as the game's templates
// carry them, built in code. Each root sits at ground level.
VehicleController& MakeTractor(World& w, Vector3 position, float yaw = 0);
VehicleController& MakeCombine(World& w, Vector3 position, float yaw = 0);
// A single-axle trailer whose drawbar eye is 2.6 m ahead of its centre.
VehicleController& MakeTrailer(World& w, Vector3 position, float yaw = 0);
// Hitches the trailer's drawbar to the tractor's rear pin.
ConfigurableJoint& Hitch(VehicleController& trailer, VehicleController& tractor);
GameObject& MakeFlatGround(World& w);

// Holds the input for the given time, one fixed step per frame.
void Hold(World& w, VehicleController& v, VehicleInput in, float seconds);

} // namespace furrow::testing
