#pragma once
#include "nrbf/Primitive.h"

namespace nrbf {

// A primitive where the declared type does not say which one (an object
// member or item): the type code travels with the value.
struct MemberPrimitiveTyped {
    Primitive value;

    bool operator==(const MemberPrimitiveTyped&) const = default;
};

} // namespace nrbf
