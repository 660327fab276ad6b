/*
 * Pairs a library's name with the id that class records use for it.
 */
#pragma once
#include <cstdint>
#include <string>

namespace nrbf {

struct BinaryLibrary {
    std::int32_t libraryId = 0;
    std::string name;

    bool operator==(const BinaryLibrary&) const = default;
};

} // namespace nrbf
