/*
 * Builds records for tests and encodes them with the writer, leaving ids, references and member
 * counts unchecked here. Class refers to library 2 by default, so a valid stream needs Library(2)
 * before it.
 */
#pragma once
#include "nrbf/Writer.h"
#include "nrbf/record/Record.h"

#include <string>
#include <utility>
#include <vector>

namespace furrow::testing {

// Short forms for writing streams record by record, valid or not.
inline nrbf::TypeInfo Int32Type() { return {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32, {}, 0}; }
inline nrbf::TypeInfo BoolType() {
    return {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Boolean, {}, 0};
}
inline nrbf::TypeInfo ObjectType() { return {nrbf::BinaryType::Object, nrbf::PrimitiveType::Null, {}, 0}; }
inline nrbf::TypeInfo ClassType(std::string name, std::int32_t library) {
    return {nrbf::BinaryType::Class, nrbf::PrimitiveType::Null, std::move(name), library};
}

inline nrbf::Record Library(std::int32_t id, std::string name = "Lib") {
    return {nrbf::BinaryLibrary{id, std::move(name)}};
}

inline nrbf::Record Class(std::int32_t id, std::string name,
                          std::vector<std::pair<std::string, nrbf::TypeInfo>> members,
                          std::vector<nrbf::Record> values, std::int32_t library = 2) {
    // Names and types go into two parallel lists, one entry each per member. The number of values
    // is not compared with them, so a test can declare a member and give no value for it.
    nrbf::ClassWithMembersAndTypes record{{id, std::move(name), {}}, {}, library, std::move(values)};
    for (auto& [member, type] : members) {
        record.classInfo.memberNames.push_back(member);
        record.memberTypes.push_back(type);
    }
    return {std::move(record)};
}

inline nrbf::Record Ref(std::int32_t id) { return {nrbf::MemberReference{id}}; }
inline nrbf::Record String(std::int32_t id, std::string value) {
    return {nrbf::BinaryObjectString{id, std::move(value)}};
}

// Header, the given records, MessageEnd.
inline std::vector<std::uint8_t> Stream(std::vector<nrbf::Record> body, std::int32_t rootId = 1) {
    // The root id defaults to 1, so the main object of a test stream normally takes id 1; another
    // root has to be passed in.
    std::vector<nrbf::Record> records{{nrbf::SerializationHeader{rootId, -1, 1, 0}}};
    for (auto& record : body)
        records.push_back(std::move(record));
    records.push_back({nrbf::MessageEnd{}});
    return nrbf::Writer::WriteRecords(records);
}

} // namespace furrow::testing
