#pragma once
#include "engine/core/EnumBounds.h"

namespace furrow {

// The world plane the fog map covers: x-y, or x-z (the ground of a 3D map).
enum class FogOfWarMode { Mode2D = 0, Mode3D = 1 };
constexpr EnumBounds<FogOfWarMode> FieldEnumBounds(FogOfWarMode) {
    return {FogOfWarMode::Mode2D, FogOfWarMode::Mode3D};
}

} // namespace furrow
