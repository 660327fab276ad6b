#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Marks the object that holds the traffic's bot controller.
class TrafficManager : public Component {};

} // namespace furrow
