#pragma once
#include "nrbf/BinaryType.h"
#include "nrbf/PrimitiveType.h"

#include <cstdint>
#include <string>

namespace nrbf {

// A member or element type as a record carries it: the binary type and its
// additional information (primitive code, class name, library id).
struct TypeInfo {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null; // Primitive and PrimitiveArray
    std::string className;                         // SystemClass and Class
    std::int32_t libraryId = 0;                    // Class

    bool operator==(const TypeInfo&) const = default;
};

} // namespace nrbf
