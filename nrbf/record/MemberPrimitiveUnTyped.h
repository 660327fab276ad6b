#pragma once
#include "nrbf/Primitive.h"

namespace nrbf {

// A primitive whose type the enclosing record already declares; it has no
// record code on the wire, only the value's bytes.
struct MemberPrimitiveUnTyped {
    Primitive value;

    bool operator==(const MemberPrimitiveUnTyped&) const = default;
};

} // namespace nrbf
