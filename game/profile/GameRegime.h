#pragma once
#include <cstdint>

namespace furrow {

enum class GameRegime : std::int32_t {
    Missions = 0, // numbered levels
    Free = 1,     // free ride
};

} // namespace furrow
