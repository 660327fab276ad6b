#pragma once
#include "nrbf/ObjectGraph.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nrbf {

// Turns an object graph into the records the platform's binary serialiser
// writes for it: objects breadth-first in order of first reference, one id
// counter for objects, strings, arrays, value types and libraries, classes
// seen before as ClassWithId, strings inline at first sight, null runs
// folded in single-dimensional arrays. Throws std::invalid_argument when the
// graph is malformed (dangling node, values not matching the layout, a value
// type inside itself).
class GraphEncoder {
public:
    static std::vector<Record> Encode(const ObjectGraph& graph);

private:
    struct WrittenClass {
        std::int32_t id = 0;
        const ClassLayout* layout = nullptr;
    };

    explicit GraphEncoder(const ObjectGraph& graph);

    std::int32_t LookUp(NodeRef node, bool& isNew);
    std::int32_t Schedule(NodeRef node);
    std::int32_t NextValueTypeId();
    std::int32_t LibraryId(const std::string& library, std::vector<Record>& out);
    const std::string& LibraryOf(const TypeSpec& type) const;
    const std::string& LibraryOf(const Value& value, const TypeSpec& declared) const;
    TypeInfo MakeTypeInfo(const TypeSpec& type, std::vector<Record>& out);

    void WriteQueued(NodeRef node, std::int32_t id);
    void WriteClass(NodeRef node, std::int32_t id, std::vector<Record>& out);
    void WriteArray(const ArrayObject& array, std::int32_t id, std::vector<Record>& out);
    void WriteValue(const Value& value, const TypeSpec& declared, std::vector<Record>& out);
    void WriteString(NodeRef node, std::vector<Record>& out);
    void FlushNulls(std::vector<Record>& out);
    const ObjectGraph::Node& NodeOf(const Value& value) const;

    const ObjectGraph& graph_;
    std::vector<Record> records_;
    std::int64_t nextId_ = 1;
    std::vector<std::int32_t> ids_; // per node, 0 until it has one
    // The platform's id lookup skips the counter when asked for the object it
    // was asked for last; that shows in the ids and is reproduced here.
    std::optional<NodeRef> previous_;
    std::deque<NodeRef> queue_;
    std::unordered_map<std::string, std::int32_t> libraries_;
    std::unordered_map<std::string, WrittenClass> classes_;
    std::vector<bool> open_; // value types being written, to refuse one inside itself
    std::size_t pendingNulls_ = 0;
};

} // namespace nrbf
