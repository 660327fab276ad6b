#pragma once
#include "engine/core/Component.h"

namespace furrow {

// Marks the combine's grab in the scene.
class HarvesterHandHandler : public Component {};

} // namespace furrow
