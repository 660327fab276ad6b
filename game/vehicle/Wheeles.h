#pragma once
#include "engine/core/EnumBounds.h"

#include <cstdint>

namespace furrow {

// Which axle a wheel belongs to.
enum class Wheeles : std::int32_t {
    Back = 0,
    Forward = 1,
};
constexpr EnumBounds<Wheeles> FieldEnumBounds(Wheeles) { return {Wheeles::Back, Wheeles::Forward}; }

} // namespace furrow
