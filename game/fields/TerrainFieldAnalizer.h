#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Marks the ground the fields lie on.
class TerrainFieldAnalizer : public Component {};

} // namespace furrow
