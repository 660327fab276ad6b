/*
 * Formats with std::to_chars, which gives the shortest exact digits and ignores the locale.
 */
#include "game/livestock/Percent.h"

#include <array>
#include <charconv>

namespace furrow {

std::string Percent(float value) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    return std::string(digits.data(), end) + "%";
}

} // namespace furrow
