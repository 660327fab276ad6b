/*
 * Derives a primitive's wire type from the variant alternative it holds, through a table indexed
 * by position.
 */
#include "nrbf/Primitive.h"

#include <array>

namespace nrbf {

PrimitiveType Primitive::Type() const {
    // Same order as the alternatives of Storage.
    static constexpr std::array<PrimitiveType, std::variant_size_v<Storage>> kTypes = {
        PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
        PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
        PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
        PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
    };
    // An int32_t is alternative 6, so entry 6 gives Int32; reordering Storage alone would mislabel
    // values.
    return kTypes[value_.index()];
}

} // namespace nrbf
