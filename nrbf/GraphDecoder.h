#pragma once
#include "nrbf/ObjectGraph.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nrbf {

// Rebuilds the object graph from the records of one stream (as RecordReader
// returns them). It gives ids their meaning: each is defined once, every
// reference resolves, libraries are defined before use, and a value type is
// only ever inline and never inside itself. Throws DecodeError.
class GraphDecoder {
public:
    static ObjectGraph Decode(const std::vector<Record>& records);

private:
    struct Object {
        NodeRef node;
        bool valueType = false;
    };
    struct PendingReference {
        NodeRef owner;
        std::uint32_t slot = 0;
        std::int32_t id = 0;
    };

    void DecodeTopLevel(const Record& record);
    NodeRef DecodeObject(const Record& record, bool inlined);
    void DecodeValues(const std::vector<Record>& records, NodeRef owner, std::vector<Value>& out);
    NodeRef DecodeClass(std::int32_t id, std::shared_ptr<const ClassLayout> layout,
                        const std::vector<Record>& values, bool inlined);
    NodeRef DecodeArray(std::int32_t id, ArrayObject array, const std::vector<Record>& items);
    std::shared_ptr<const ClassLayout> MakeLayout(const ClassInfo& info, const std::vector<TypeInfo>& types,
                                                  std::string library);
    TypeSpec MakeTypeSpec(const TypeInfo& type) const;
    const std::string& LibraryName(std::int32_t id) const;
    void DefineLibrary(const BinaryLibrary& library);
    void DefineObject(std::int32_t id, NodeRef node, bool valueType);
    void CheckObjectId(std::int32_t id, const char* what) const;
    void ResolveReferences();

    ObjectGraph graph_;
    std::unordered_map<std::int32_t, Object> objects_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::vector<PendingReference> pending_;
    std::vector<const ClassLayout*> openValueTypes_;
};

} // namespace nrbf
