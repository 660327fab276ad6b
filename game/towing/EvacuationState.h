#pragma once
#include "engine/core/EnumBounds.h"

#include <cstdint>
#include <string_view>

namespace furrow {

// Whether a towable car hangs on the tow hitch.
enum class EvacuationState : std::int32_t { Coupled = 0, Decoupled = 1 };
constexpr EnumBounds<EvacuationState> FieldEnumBounds(EvacuationState) {
    return {EvacuationState::Coupled, EvacuationState::Decoupled};
}

constexpr std::string_view Name(EvacuationState state) {
    return state == EvacuationState::Coupled ? "Coupled" : "Decoupled";
}

} // namespace furrow
