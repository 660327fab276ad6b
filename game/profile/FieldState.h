#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

// Growth state of one field cell.
enum class FieldState : std::int32_t {
    PlantGrow = 0,
    ReadyToCutting = 1,
    ReadyToTukMake = 2,
    none = 3,
};
constexpr EnumBounds<FieldState> FieldEnumBounds(FieldState) {
    return {FieldState::PlantGrow, FieldState::none};
}

} // namespace furrow
