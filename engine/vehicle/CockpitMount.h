#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Marks where the camera sits for the driver's view, among a vehicle's
// children.
class CockpitMount : public Component {};

} // namespace furrow
