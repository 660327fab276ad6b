#pragma once
#include <cstdint>

namespace furrow {

// Kind of a player vehicle; the key vehicles are looked up by.
enum class CarType : std::int32_t {
    Traktor = 0,
    Harvester = 1,
    JCB = 2,
    MilkTruck = 3,
};

} // namespace furrow
