#pragma once
#include "engine/core/GameObject.h"

namespace furrow {

// Marks the root of the waypoint graph.
class DrawWp : public Component {};

} // namespace furrow
