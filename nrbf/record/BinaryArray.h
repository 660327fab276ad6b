#pragma once
#include "nrbf/BinaryArrayType.h"
#include "nrbf/record/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace nrbf {

struct Record;

// Any other array: jagged, rectangular, with lower bounds, or of classes.
// lowerBounds is filled only for the Offset array types.
struct BinaryArray {
    std::int32_t objectId = 0;
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> lowerBounds;
    TypeInfo elementType;
    std::vector<Record> items;

    bool operator==(const BinaryArray&) const = default;
};

} // namespace nrbf
