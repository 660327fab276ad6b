#pragma once
#include <cstdint>

namespace furrow {

// Declared for fields; nothing depends on it.
enum class FieldType : std::int32_t {
    No = 0,
    Wheet = 1,
};

} // namespace furrow
