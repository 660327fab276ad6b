#pragma once
#include "nrbf/NodeRef.h"
#include "nrbf/Primitive.h"

#include <variant>

namespace nrbf {

// A member value or an array item: null, a primitive held in place, or an
// object of the graph (string, class instance or array).
class Value {
public:
    Value() = default;
    Value(Primitive primitive) : value_(std::move(primitive)) {}
    Value(NodeRef node) : value_(node) {}
    // Direct, so that no temporary Value is moved in (which also keeps GCC 12's
    // -Wmaybe-uninitialized false positive on nested variants quiet).
    Value& operator=(NodeRef node) {
        value_ = node;
        return *this;
    }

    bool IsNull() const { return value_.index() == 0; }
    const Primitive* AsPrimitive() const { return std::get_if<Primitive>(&value_); }
    const NodeRef* AsNode() const { return std::get_if<NodeRef>(&value_); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, Primitive, NodeRef> value_;
};

} // namespace nrbf
