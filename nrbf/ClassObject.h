#pragma once
#include "nrbf/ClassLayout.h"
#include "nrbf/Value.h"

#include <memory>
#include <vector>

namespace nrbf {

// An instance of a class: one value per member of its layout, in order.
// A value type (struct, enum) is written inline where it is used and has no
// identity of its own; anything else is written once and referenced.
struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> members;
    bool valueType = false;
};

} // namespace nrbf
