/*
 * Declares the one-way path from records to bytes: the static entry point creates a writer, runs
 * the list through it and takes the finished buffer. The private helpers share that buffer, so
 * they must be called in wire order.
 */
#pragma once
#include "nrbf/ByteWriter.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <vector>

namespace nrbf {

// Serialises records exactly as they are given; it adds, drops and checks
// nothing, so the records must already form a valid stream.
class RecordWriter {
public:
    static std::vector<std::uint8_t> Write(const std::vector<Record>& records);

private:
    void WriteRecord(const Record& record);
    void WriteAll(const std::vector<Record>& records);
    void WriteClassInfo(const ClassInfo& info);
    void WriteTypeInfos(const std::vector<TypeInfo>& types);
    void WriteAdditionalInfo(const TypeInfo& type);
    // Goes first in an Emit overload, because the code tells a reader how to interpret the bytes
    // after it.
    void Code(RecordType type) { out_.U8(static_cast<std::uint8_t>(type)); }

    void Emit(const SerializationHeader& record);
    void Emit(const BinaryLibrary& record);
    void Emit(const ClassWithMembersAndTypes& record);
    void Emit(const SystemClassWithMembersAndTypes& record);
    void Emit(const ClassWithId& record);
    void Emit(const BinaryObjectString& record);
    void Emit(const MemberReference& record);
    void Emit(const ObjectNull& record);
    void Emit(const ObjectNullMultiple& record);
    void Emit(const ObjectNullMultiple256& record);
    void Emit(const MemberPrimitiveTyped& record);
    // The one overload that writes no record code.
    void Emit(const MemberPrimitiveUnTyped& record);
    void Emit(const ArraySinglePrimitive& record);
    void Emit(const ArraySingleObject& record);
    void Emit(const ArraySingleString& record);
    void Emit(const BinaryArray& record);
    void Emit(const MessageEnd& record);

    // Grows by appending only, and is emptied into the result once the last record is written.
    ByteWriter out_;
};

} // namespace nrbf
