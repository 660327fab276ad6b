/*
 * Turns records into bytes by handing each one to the Emit overload for its variant alternative,
 * which writes the record code, if the record has one, and then the fields in wire order. Class
 * and array overloads go back through WriteAll for the records they own, so nested data becomes
 * recursion and the output is depth first. Everything is appended to the one shared buffer in call
 * order and nothing is patched later, so the order of statements in each overload is the wire
 * format.
 */
#include "nrbf/RecordWriter.h"

namespace nrbf {

// Each call builds its own writer, so no bytes carry over from one stream to the next.
std::vector<std::uint8_t> RecordWriter::Write(const std::vector<Record>& records) {
    RecordWriter writer;
    writer.WriteAll(records);
    return writer.out_.Take();
}

void RecordWriter::WriteRecord(const Record& record) {
    // The overload is picked at compile time from the alternative's type, so a type added to
    // Record::Body does not build until it has an Emit overload.
    std::visit([this](const auto& body) { Emit(body); }, record.body);
}

void RecordWriter::WriteAll(const std::vector<Record>& records) {
    for (const Record& record : records)
        WriteRecord(record);
}

void RecordWriter::WriteClassInfo(const ClassInfo& info) {
    out_.I32(info.objectId);
    out_.String(info.name);
    // The only member count in a class record. The types and values that follow are written
    // without one, so both must match the number of names.
    out_.I32(static_cast<std::int32_t>(info.memberNames.size()));
    for (const std::string& name : info.memberNames)
        out_.String(name);
}

void RecordWriter::WriteAdditionalInfo(const TypeInfo& type) {
    switch (type.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        out_.U8(static_cast<std::uint8_t>(type.primitive));
        break;
    case BinaryType::SystemClass:
        out_.String(type.className);
        break;
    case BinaryType::Class:
        out_.String(type.className);
        out_.I32(type.libraryId);
        break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    }
}

// Two passes, because the wire holds all the type codes first and the additional information after
// them. For an Int32 member followed by a String member this gives Primitive, String, then the
// Int32 code; String adds nothing in the second pass.
void RecordWriter::WriteTypeInfos(const std::vector<TypeInfo>& types) {
    for (const TypeInfo& type : types)
        out_.U8(static_cast<std::uint8_t>(type.type));
    for (const TypeInfo& type : types)
        WriteAdditionalInfo(type);
}

void RecordWriter::Emit(const SerializationHeader& record) {
    Code(RecordType::SerializedStreamHeader);
    out_.I32(record.rootId);
    out_.I32(record.headerId);
    out_.I32(record.majorVersion);
    out_.I32(record.minorVersion);
}

void RecordWriter::Emit(const BinaryLibrary& record) {
    Code(RecordType::BinaryLibrary);
    out_.I32(record.libraryId);
    out_.String(record.name);
}

void RecordWriter::Emit(const ClassWithMembersAndTypes& record) {
    Code(RecordType::ClassWithMembersAndTypes);
    WriteClassInfo(record.classInfo);
    WriteTypeInfos(record.memberTypes);
    // The library id sits between the types and the values; the system class record has no such
    // field.
    out_.I32(record.libraryId);
    WriteAll(record.values);
}

void RecordWriter::Emit(const SystemClassWithMembersAndTypes& record) {
    Code(RecordType::SystemClassWithMembersAndTypes);
    WriteClassInfo(record.classInfo);
    WriteTypeInfos(record.memberTypes);
    WriteAll(record.values);
}

// Names and types are not repeated, so the values must follow the member order of the record that
// metadataId points to.
void RecordWriter::Emit(const ClassWithId& record) {
    Code(RecordType::ClassWithId);
    out_.I32(record.objectId);
    out_.I32(record.metadataId);
    WriteAll(record.values);
}

void RecordWriter::Emit(const BinaryObjectString& record) {
    Code(RecordType::BinaryObjectString);
    out_.I32(record.objectId);
    out_.String(record.value);
}

void RecordWriter::Emit(const MemberReference& record) {
    Code(RecordType::MemberReference);
    out_.I32(record.idRef);
}

void RecordWriter::Emit(const ObjectNull&) { Code(RecordType::ObjectNull); }

void RecordWriter::Emit(const ObjectNullMultiple& record) {
    Code(RecordType::ObjectNullMultiple);
    out_.I32(record.nullCount);
}

void RecordWriter::Emit(const ObjectNullMultiple256& record) {
    Code(RecordType::ObjectNullMultiple256);
    out_.U8(record.nullCount);
}

void RecordWriter::Emit(const MemberPrimitiveTyped& record) {
    Code(RecordType::MemberPrimitiveTyped);
    out_.U8(static_cast<std::uint8_t>(record.value.Type()));
    out_.WritePrimitive(record.value);
}

// No code is written, so a reader can recognise this value only from the type its enclosing record
// declared.
void RecordWriter::Emit(const MemberPrimitiveUnTyped& record) { out_.WritePrimitive(record.value); }

void RecordWriter::Emit(const ArraySinglePrimitive& record) {
    Code(RecordType::ArraySinglePrimitive);
    out_.I32(record.objectId);
    out_.I32(static_cast<std::int32_t>(record.values.size()));
    out_.U8(static_cast<std::uint8_t>(record.primitiveType));
    for (const Primitive& value : record.values)
        out_.WritePrimitive(value);
}

void RecordWriter::Emit(const ArraySingleObject& record) {
    Code(RecordType::ArraySingleObject);
    out_.I32(record.objectId);
    // The length comes from the record and not from items.size(), since a null run fills several
    // slots. A string, a run of 3 nulls and another string are 3 items but a length of 5.
    out_.I32(record.length);
    WriteAll(record.items);
}

void RecordWriter::Emit(const ArraySingleString& record) {
    Code(RecordType::ArraySingleString);
    out_.I32(record.objectId);
    out_.I32(record.length);
    WriteAll(record.items);
}

void RecordWriter::Emit(const BinaryArray& record) {
    Code(RecordType::BinaryArray);
    out_.I32(record.objectId);
    out_.U8(static_cast<std::uint8_t>(record.arrayType));
    // The rank is the number of lengths. The lower bounds carry no count of their own, so a reader
    // relies on the array type and the rank to know how many to expect.
    out_.I32(static_cast<std::int32_t>(record.lengths.size()));
    for (std::int32_t length : record.lengths)
        out_.I32(length);
    for (std::int32_t bound : record.lowerBounds)
        out_.I32(bound);
    out_.U8(static_cast<std::uint8_t>(record.elementType.type));
    WriteAdditionalInfo(record.elementType);
    WriteAll(record.items);
}

void RecordWriter::Emit(const MessageEnd&) { Code(RecordType::MessageEnd); }

} // namespace nrbf
