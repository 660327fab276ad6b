#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

// Headlight states, in the order the light switch steps through them.
enum class LightStates : std::int32_t {
    OFF = 0,
    NEAR = 1,
    FAR = 2,
};
constexpr EnumBounds<LightStates> FieldEnumBounds(LightStates) {
    return {LightStates::OFF, LightStates::FAR};
}

} // namespace furrow
