#pragma once
#include <cstdint>

namespace nrbf {

// A run of 2 to 255 null array items.
struct ObjectNullMultiple256 {
    std::uint8_t nullCount = 0;

    bool operator==(const ObjectNullMultiple256&) const = default;
};

} // namespace nrbf
