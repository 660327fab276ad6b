#pragma once
#include <cstdint>

namespace nrbf {

// The 64-bit wire form of a date: 62 bits of 100 ns ticks since 0001-01-01 and
// the 2-bit kind (0 unspecified, 1 UTC, 2 local, 3 local in a DST overlap).
struct DateTime {
    static constexpr std::uint64_t kMaxTicks = 3155378975999999999ULL; // 9999-12-31 23:59:59.9999999
    static constexpr std::uint64_t kTicksMask = (1ULL << 62) - 1;

    std::uint64_t raw = 0;

    constexpr std::uint64_t Ticks() const { return raw & kTicksMask; }
    constexpr unsigned Kind() const { return static_cast<unsigned>(raw >> 62); }
    bool operator==(const DateTime&) const = default;
};

} // namespace nrbf
