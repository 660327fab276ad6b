#pragma once
#include <cstdint>

namespace nrbf {

// A run of null array items, 256 or more of them in the platform's output.
struct ObjectNullMultiple {
    std::int32_t nullCount = 0;

    bool operator==(const ObjectNullMultiple&) const = default;
};

} // namespace nrbf
