#pragma once
#include "nrbf/Primitive.h"
#include "nrbf/PrimitiveType.h"

#include <cstdint>
#include <vector>

namespace nrbf {

// A zero-based one-dimensional array of primitives; its length is values.size().
struct ArraySinglePrimitive {
    std::int32_t objectId = 0;
    PrimitiveType primitiveType = PrimitiveType::Int32;
    std::vector<Primitive> values;

    bool operator==(const ArraySinglePrimitive&) const = default;
};

} // namespace nrbf
