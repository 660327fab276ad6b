#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Marks where the camera sits for the view along a wheel, among a
// vehicle's children.
class WheelMount : public Component {};

} // namespace furrow
