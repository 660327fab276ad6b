#pragma once
#include "nrbf/TypeSpec.h"
#include "nrbf/Value.h"

#include <cstdint>
#include <vector>

namespace nrbf {

// An array: a single-dimensional one, an array of arrays, or a rectangular
// one of any rank. Items are stored row-major (last index fastest).
struct ArrayObject {
    enum class Kind : std::uint8_t { Single, Jagged, Rectangular };

    Kind kind = Kind::Single;
    TypeSpec element;
    std::vector<std::int32_t> lengths;     // one per dimension
    std::vector<std::int32_t> lowerBounds; // one per dimension, usually 0
    std::vector<Value> items;
};

} // namespace nrbf
