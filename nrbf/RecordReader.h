#pragma once
#include "nrbf/ByteReader.h"
#include "nrbf/Limits.h"
#include "nrbf/record/Record.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace nrbf {

// Splits a stream into records. It checks the syntax and the limits (every
// length and count against the bytes left and the caps) but not what ids
// mean; GraphDecoder does that. Throws DecodeError.
class RecordReader {
public:
    RecordReader(std::span<const std::uint8_t> bytes, const Limits& limits) : in_(bytes), limits_(limits) {}

    // The header, every record after it and the MessageEnd that closes the
    // stream; more than limits.maxBytesAfterEnd bytes after it are refused.
    std::vector<Record> ReadStream();

private:
    enum class Slot { TopLevel, Member, Item };
    struct ClassShape {
        std::vector<TypeInfo> memberTypes;
    };

    std::size_t ReadInto(std::vector<Record>& out, Slot slot, std::size_t slotsLeft);
    Record ReadClassWithId();
    Record ReadClassWithTypes(bool system);
    Record ReadString();
    Record ReadArraySinglePrimitive();
    Record ReadArraySingle(bool strings);
    Record ReadBinaryArray();
    Record ReadNullRun(bool wide, std::size_t slotsLeft);

    ClassInfo ReadClassInfo();
    std::vector<TypeInfo> ReadMemberTypes(std::size_t count);
    TypeInfo ReadAdditionalInfo(std::uint8_t binaryType);
    PrimitiveType ReadPrimitiveType();
    std::int32_t ReadLength(const char* what);
    void ReadValues(const std::vector<TypeInfo>& types, std::vector<Record>& out);
    void ReadItems(std::size_t count, std::vector<Record>& out);
    void NeedRawBytes(std::size_t count, PrimitiveType type) const;
    void ReadRawItems(std::size_t count, PrimitiveType type, std::vector<Record>& out);
    void RegisterShape(std::int32_t id, const std::vector<TypeInfo>& memberTypes);
    void CountObject();
    void CountArray(std::uint64_t length);
    void CountValues(std::uint64_t count);
    // Adds to the memory the stream is reckoned to need, and stops it past the limit.
    void Charge(std::size_t bytes);
    void ChargeLibrary(std::int32_t libraryId);
    void Keep(std::vector<Record>& out, Record record);
    // A string of the stream that the stages hold in that many copies.
    std::string Text(std::size_t copies);

    // Keeps nesting within limits.maxDepth for the life of a record.
    class Nesting {
    public:
        explicit Nesting(RecordReader& reader);
        ~Nesting() { --reader_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        RecordReader& reader_;
    };

    ByteReader in_;
    const Limits& limits_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassShape>> shapes_;
    std::size_t objects_ = 0;
    std::uint64_t values_ = 0;
    std::size_t memory_ = 0;
    std::unordered_map<std::int32_t, std::size_t> libraryBytes_;
    std::size_t depth_ = 0;
};

} // namespace nrbf
