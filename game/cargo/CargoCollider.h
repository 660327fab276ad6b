#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Marks a trailer's cargo collider.
class CargoCollider : public Component {};

} // namespace furrow
