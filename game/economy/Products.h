#pragma once
#include <cstdint>

namespace furrow {

// The goods of the shop panels; each panel prices only its own.
enum class Products : std::int32_t { Seeds = 0, Feed = 1, Pigs = 2, Water = 3 };

} // namespace furrow
