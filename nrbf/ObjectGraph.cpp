/*
 * Appends nodes and resolves values to them, with one shared helper behind the three typed
 * lookups.
 */
#include "nrbf/ObjectGraph.h"

namespace nrbf {

namespace {

template <class T> const T* NodeAt(const std::vector<ObjectGraph::Node>& nodes, const Value& value) {
    const NodeRef* ref = value.AsNode();
    if (ref == nullptr || ref->index >= nodes.size()) return nullptr;
    // The pointer goes into the node vector, so a later Add can invalidate it, while a NodeRef
    // keeps naming the same node.
    return std::get_if<T>(&nodes[ref->index]);
}

} // namespace

NodeRef ObjectGraph::Add(Node node) {
    nodes_.push_back(std::move(node));
    return NodeRef{static_cast<std::uint32_t>(nodes_.size() - 1)};
}

const std::string* ObjectGraph::StringAt(const Value& value) const {
    return NodeAt<std::string>(nodes_, value);
}

const ClassObject* ObjectGraph::ClassAt(const Value& value) const {
    return NodeAt<ClassObject>(nodes_, value);
}

const ArrayObject* ObjectGraph::ArrayAt(const Value& value) const {
    return NodeAt<ArrayObject>(nodes_, value);
}

} // namespace nrbf
