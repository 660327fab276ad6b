#pragma once
#include <cstdint>

namespace nrbf {

// A duration in signed 100 ns ticks.
struct TimeSpan {
    std::int64_t ticks = 0;

    bool operator==(const TimeSpan&) const = default;
};

} // namespace nrbf
