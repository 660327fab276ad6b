#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

// Declared for fields; nothing depends on it.
enum class FieldType : std::int32_t {
    No = 0,
    Wheet = 1,
};
constexpr EnumBounds<FieldType> FieldEnumBounds(FieldType) { return {FieldType::No, FieldType::Wheet}; }

} // namespace furrow
