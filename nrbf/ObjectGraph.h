#pragma once
#include "nrbf/ArrayObject.h"
#include "nrbf/ClassObject.h"
#include "nrbf/NodeRef.h"

#include <string>
#include <variant>
#include <vector>

namespace nrbf {

// The objects of one stream and which of them is the root. A string is an
// object too: two values naming the same string node are one shared string.
class ObjectGraph {
public:
    using Node = std::variant<std::string, ClassObject, ArrayObject>;

    NodeRef Add(Node node);
    void SetRoot(NodeRef root) { root_ = root; }

    NodeRef Root() const { return root_; }
    std::size_t Size() const { return nodes_.size(); }
    bool Contains(NodeRef node) const { return node.index < nodes_.size(); }

    // Precondition: Contains(node).
    const Node& operator[](NodeRef node) const { return nodes_[node.index]; }
    Node& operator[](NodeRef node) { return nodes_[node.index]; }

    // The object a value names if it is of that kind, else null.
    const std::string* StringAt(const Value& value) const;
    const ClassObject* ClassAt(const Value& value) const;
    const ArrayObject* ArrayAt(const Value& value) const;

private:
    std::vector<Node> nodes_;
    NodeRef root_;
};

} // namespace nrbf
