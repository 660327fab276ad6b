#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

// Crop of a field or cell; wheat is the only one grown.
enum class Agriculture : std::int32_t {
    Wheat = 0,
};
constexpr EnumBounds<Agriculture> FieldEnumBounds(Agriculture) {
    return {Agriculture::Wheat, Agriculture::Wheat};
}

} // namespace furrow
