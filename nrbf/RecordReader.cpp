/*
 * Reads a serialised stream front to back by recursive descent and returns its records as a tree.
 * ReadStream takes the header and then calls ReadInto, which picks a reader by the code byte;
 * classes and arrays go back into ReadInto through ReadValues and ReadItems for what they hold
 * inline. The readers share the position in in_, the class shapes met so far and running totals of
 * objects, values and memory. The totals only grow, and large counts are checked and charged
 * before the lists they size are reserved. A failed check ends the whole read with an exception.
 */
#include "nrbf/RecordReader.h"

#include "nrbf/ClassLayout.h"
#include "nrbf/ObjectGraph.h"

#include <algorithm>
#include <string>

namespace nrbf {

namespace {

std::string CodeName(std::uint8_t code) { return std::to_string(static_cast<int>(code)); }

// What the reader reckons the memory of a stream by, over both stages (the
// records, then the graph). Lists that grow by doubling count twice.
// An object: its graph node, the id maps of both stages and the small
// vectors of an array (lengths, bounds).
constexpr std::size_t kObjectBytes = 2 * sizeof(ObjectGraph::Node) + 128;
// A member value or array item slot of the graph, null-run slots included.
constexpr std::size_t kSlotBytes = sizeof(Value);
// A record in its owner's list.
constexpr std::size_t kRecordBytes = 2 * sizeof(Record);
// A reference waits in the decoder's list until every object is known.
constexpr std::size_t kReferenceBytes = 32;
// A declared member: its type in the record and in the shape, its name, and
// the member of the graph's layout.
constexpr std::size_t kMemberBytes = 2 * sizeof(TypeInfo) + sizeof(std::string) + sizeof(ClassLayout::Member);

} // namespace

// Classes and arrays open one of these first, which bounds the recursion through ReadInto and so
// the call stack. With maxDepth 64 the 64th level is still accepted and the 65th refused.
RecordReader::Nesting::Nesting(RecordReader& reader) : reader_(reader) {
    if (++reader_.depth_ > reader_.limits_.maxDepth) {
        // Fail throws out of the constructor, so the destructor will not run for this object; the
        // count has to be taken back here.
        --reader_.depth_;
        reader_.in_.Fail("records nest deeper than " + std::to_string(reader_.limits_.maxDepth));
    }
}

std::vector<Record> RecordReader::ReadStream() {
    std::vector<Record> records;
    // The header is read here and not through ReadInto, which treats that code as an error
    // anywhere later in the stream.
    if (in_.U8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
        in_.Fail("stream does not start with a serialization header");
    SerializationHeader header;
    header.rootId = in_.I32();
    header.headerId = in_.I32();
    header.majorVersion = in_.I32();
    header.minorVersion = in_.I32();
    if (header.majorVersion != 1 || header.minorVersion != 0)
        in_.Fail("format version " + std::to_string(header.majorVersion) + "." +
                 std::to_string(header.minorVersion) + " is not 1.0");
    // Pushed before the loop, whose condition looks at records.back() and needs a non-empty list.
    records.push_back({header});
    while (!std::holds_alternative<MessageEnd>(records.back().body))
        ReadInto(records, Slot::TopLevel, 1);
    if (in_.Remaining() > limits_.maxBytesAfterEnd)
        in_.Fail(std::to_string(in_.Remaining()) + " bytes after MessageEnd");
    return records;
}

// Appends one record to out, along with any library records in front of it, and returns how many
// slots it filled: the run length for a null run, otherwise 1. Because of the libraries, out can
// grow by more records than slots, so its size must not be taken for a member or item count.
std::size_t RecordReader::ReadInto(std::vector<Record>& out, Slot slot, std::size_t slotsLeft) {
    for (;;) {
        // Remembered before the code is read, so that errors about the record type point at the
        // start of the record and not behind it.
        const std::size_t at = in_.Offset();
        const std::uint8_t code = in_.U8();
        switch (static_cast<RecordType>(code)) {
        case RecordType::BinaryLibrary: {
            CountObject();
            BinaryLibrary library;
            library.libraryId = in_.I32();
            library.name = Text(2);
            // Every class of the library carries a copy of its name in the graph.
            libraryBytes_[library.libraryId] = library.name.size();
            // This moves the name away, so its size has to be noted before.
            Keep(out, {std::move(library)});
            continue; // a library only ever precedes the record that uses it
        }
        case RecordType::ClassWithId:
            Keep(out, ReadClassWithId());
            return 1;
        case RecordType::SystemClassWithMembersAndTypes:
            Keep(out, ReadClassWithTypes(true));
            return 1;
        case RecordType::ClassWithMembersAndTypes:
            Keep(out, ReadClassWithTypes(false));
            return 1;
        case RecordType::BinaryObjectString:
            Keep(out, ReadString());
            return 1;
        case RecordType::BinaryArray:
            Keep(out, ReadBinaryArray());
            return 1;
        case RecordType::ArraySinglePrimitive:
            Keep(out, ReadArraySinglePrimitive());
            return 1;
        case RecordType::ArraySingleObject:
            Keep(out, ReadArraySingle(false));
            return 1;
        case RecordType::ArraySingleString:
            Keep(out, ReadArraySingle(true));
            return 1;
        case RecordType::MemberPrimitiveTyped:
            // Typed primitives, references and nulls stand for a value inside something else. At
            // the top level they break out of the switch to the error below it.
            if (slot != Slot::TopLevel) {
                const PrimitiveType type = ReadPrimitiveType();
                Keep(out, {MemberPrimitiveTyped{in_.ReadPrimitive(type, limits_.maxStringBytes)}});
                return 1;
            }
            break;
        case RecordType::MemberReference:
            if (slot != Slot::TopLevel) {
                // Paid on top of what Keep charges for the record itself. The id is not looked up
                // here, so a reference may name an object that comes later.
                Charge(kReferenceBytes);
                Keep(out, {MemberReference{in_.I32()}});
                return 1;
            }
            break;
        case RecordType::ObjectNull:
            if (slot != Slot::TopLevel) {
                Keep(out, {ObjectNull{}});
                return 1;
            }
            break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            // Runs are accepted just for array items: a member is a single slot, and ReadValues
            // does not look at the count returned.
            if (slot == Slot::Item) {
                const bool wide = code == static_cast<std::uint8_t>(RecordType::ObjectNullMultiple);
                Record run = ReadNullRun(wide, slotsLeft);
                // Must be taken before run is moved into out.
                const std::size_t count =
                    wide ? static_cast<std::size_t>(std::get<ObjectNullMultiple>(run.body).nullCount)
                         : std::get<ObjectNullMultiple256>(run.body).nullCount;
                Keep(out, std::move(run));
                return count;
            }
            break;
        case RecordType::MessageEnd:
            if (slot == Slot::TopLevel) {
                Keep(out, {MessageEnd{}});
                return 1;
            }
            break;
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
            ByteReader::FailAt(at,
                               "class record " + CodeName(code) + " without member types is not supported");
        case RecordType::SerializedStreamHeader:
            ByteReader::FailAt(at, "a second serialization header");
        default:
            ByteReader::FailAt(at, "unknown record type " + CodeName(code));
        }
        // Reached when a known record type broke out of the switch because its slot does not allow
        // it. The names are indexed by Slot and must keep the order of that enum.
        static constexpr const char* kSlotNames[] = {"at the top level", "as a member value",
                                                     "as an array item"};
        ByteReader::FailAt(at, "record type " + CodeName(code) + " is not allowed " +
                                   kSlotNames[static_cast<int>(slot)]);
    }
}

// Accepts 1 to slotsLeft nulls. With 5 items left a run of 5 is fine and one of 6 is refused, so
// an array cannot be overfilled. A run of 0 is refused too: it would fill nothing, and ReadItems
// would loop without getting closer to its end.
Record RecordReader::ReadNullRun(bool wide, std::size_t slotsLeft) {
    const std::int64_t count = wide ? in_.I32() : in_.U8();
    if (count < 1 || static_cast<std::uint64_t>(count) > slotsLeft)
        in_.Fail("run of " + std::to_string(count) + " nulls where " + std::to_string(slotsLeft) +
                 " items are left");
    if (wide) return {ObjectNullMultiple{static_cast<std::int32_t>(count)}};
    return {ObjectNullMultiple256{static_cast<std::uint8_t>(count)}};
}

// Reads the part shared by both class records that declare their members: id, name, member count,
// member names. It counts the object as well, so ReadClassWithTypes must not do so again.
ClassInfo RecordReader::ReadClassInfo() {
    CountObject();
    ClassInfo info;
    info.objectId = in_.I32();
    info.name = Text(2);
    const std::int32_t count = ReadLength("member count");
    // Every member name takes at least its length byte.
    if (static_cast<std::size_t>(count) > limits_.maxMembers ||
        static_cast<std::size_t>(count) > in_.Remaining())
        in_.Fail("class of " + std::to_string(count) + " members");
    // Charged before the reserve, so a large count is stopped by the memory limit before space is
    // set aside for it.
    Charge(static_cast<std::size_t>(count) * kMemberBytes);
    info.memberNames.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        info.memberNames.push_back(Text(2));
    return info;
}

PrimitiveType RecordReader::ReadPrimitiveType() {
    const std::uint8_t code = in_.U8();
    // Besides unknown codes this refuses Null (17) and String (18), which are in the enum but
    // cannot be read as a raw value.
    if (!IsValuePrimitive(code)) in_.Fail("invalid primitive type " + CodeName(code));
    return static_cast<PrimitiveType>(code);
}

// Reads what follows a type's kind byte, which may be nothing. The cast is unchecked: callers must
// already have refused kinds above PrimitiveArray.
TypeInfo RecordReader::ReadAdditionalInfo(std::uint8_t binaryType) {
    TypeInfo info;
    info.type = static_cast<BinaryType>(binaryType);
    switch (info.type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        info.primitive = ReadPrimitiveType();
        break;
    // In the record, the shape and the graph's layout.
    case BinaryType::SystemClass:
        info.className = Text(3);
        break;
    case BinaryType::Class:
        info.className = Text(3);
        info.libraryId = in_.I32();
        ChargeLibrary(info.libraryId);
        break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    }
    return info;
}

// Takes two passes, because the kind bytes of all members come first and their additional info
// follows in the same order. For an Int32 and a String member that is two kind bytes and then the
// single byte 8, the code of Int32; String adds nothing.
std::vector<TypeInfo> RecordReader::ReadMemberTypes(std::size_t count) {
    std::vector<std::uint8_t> kinds(count);
    for (auto& kind : kinds) {
        kind = in_.U8();
        if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            in_.Fail("unknown binary type " + CodeName(kind));
    }
    std::vector<TypeInfo> types;
    types.reserve(count);
    for (std::uint8_t kind : kinds)
        types.push_back(ReadAdditionalInfo(kind));
    return types;
}

// Stores a copy of the types for later ClassWithId records to find by id. emplace leaves an
// existing entry alone and reports it, so a second definition fails and never replaces the first.
void RecordReader::RegisterShape(std::int32_t id, const std::vector<TypeInfo>& memberTypes) {
    if (!shapes_.emplace(id, std::make_shared<const ClassShape>(ClassShape{memberTypes})).second)
        in_.Fail("class metadata id " + std::to_string(id) + " defined twice");
}

Record RecordReader::ReadClassWithTypes(bool system) {
    Nesting nesting(*this);
    ClassInfo info = ReadClassInfo();
    std::vector<TypeInfo> types = ReadMemberTypes(info.memberNames.size());
    // Has to come before the values: one of them may be an inline ClassWithId of this same class,
    // such as the next node of a linked list.
    RegisterShape(info.objectId, types);
    std::vector<Record> values;
    if (system) {
        ReadValues(types, values);
        return {SystemClassWithMembersAndTypes{std::move(info), std::move(types), std::move(values)}};
    }
    const std::int32_t libraryId = in_.I32();
    ChargeLibrary(libraryId);
    ReadValues(types, values);
    return {ClassWithMembersAndTypes{std::move(info), std::move(types), libraryId, std::move(values)}};
}

// Reads an object of a class declared earlier. The record has no member types of its own, so the
// values can only be parsed with the shape stored under metadataId.
Record RecordReader::ReadClassWithId() {
    Nesting nesting(*this);
    CountObject();
    ClassWithId record;
    record.objectId = in_.I32();
    record.metadataId = in_.I32();
    const auto shape = shapes_.find(record.metadataId);
    if (shape == shapes_.end())
        in_.Fail("class metadata id " + std::to_string(record.metadataId) + " is not defined before use");
    // Hold the shape: the map may grow while the values are read.
    const std::shared_ptr<const ClassShape> held = shape->second;
    ReadValues(held->memberTypes, record.values);
    return {std::move(record)};
}

Record RecordReader::ReadString() {
    CountObject();
    BinaryObjectString record;
    record.objectId = in_.I32();
    record.value = Text(2);
    return {std::move(record)};
}

// Zero passes. Callers cast the result to an unsigned type and depend on it not being negative.
std::int32_t RecordReader::ReadLength(const char* what) {
    const std::int32_t length = in_.I32();
    if (length < 0) in_.Fail(std::string("negative ") + what + " " + std::to_string(length));
    return length;
}

void RecordReader::CountObject() {
    if (++objects_ > limits_.maxObjects)
        in_.Fail("more than " + std::to_string(limits_.maxObjects) + " objects");
    Charge(kObjectBytes);
}

// Checks the single array first, then adds it to the total for the stream. Under the default
// limits both caps are 2^20, so one array of that length passes but leaves no room for any further
// value.
void RecordReader::CountArray(std::uint64_t length) {
    if (length > limits_.maxArrayLength)
        in_.Fail("array of " + std::to_string(length) + " items exceeds the limit of " +
                 std::to_string(limits_.maxArrayLength));
    CountValues(length);
}

// Counts slots, not records: a run of 1000 nulls is one record but 1000 slots of the graph.
void RecordReader::CountValues(std::uint64_t count) {
    values_ += count;
    if (values_ > limits_.maxValues)
        in_.Fail("more than " + std::to_string(limits_.maxValues) + " values and items in all");
    Charge(static_cast<std::size_t>(count) * kSlotBytes);
}

void RecordReader::Charge(std::size_t bytes) {
    memory_ += bytes;
    if (memory_ > limits_.maxMemoryBytes)
        in_.Fail("the stream needs more than " + std::to_string(limits_.maxMemoryBytes) + " bytes of memory");
}

// Called wherever a class names its library, as the graph repeats the name there. An id without a
// library read so far adds nothing; whether it is valid is not decided here.
void RecordReader::ChargeLibrary(std::int32_t libraryId) {
    const auto library = libraryBytes_.find(libraryId);
    if (library != libraryBytes_.end()) Charge(library->second);
}

void RecordReader::Keep(std::vector<Record>& out, Record record) {
    Charge(kRecordBytes);
    out.push_back(std::move(record));
}

// The length is capped by maxStringBytes, then charged once per copy: 100 bytes with copies at 3
// cost 300.
std::string RecordReader::Text(std::size_t copies) {
    std::string text = in_.String(limits_.maxStringBytes);
    Charge(text.size() * copies);
    return text;
}

// Primitive members have no code byte, just their raw value, so the declared type is what tells
// how many bytes to read. Other members come as full records through ReadInto and may nest.
void RecordReader::ReadValues(const std::vector<TypeInfo>& types, std::vector<Record>& out) {
    CountValues(types.size());
    // No reserve: a record is paid for when it is kept, and the stream may end first.
    for (const TypeInfo& type : types) {
        if (type.type == BinaryType::Primitive)
            Keep(out, {MemberPrimitiveUnTyped{in_.ReadPrimitive(type.primitive, limits_.maxStringBytes)}});
        else
            ReadInto(out, Slot::Member, 1);
    }
}

// Stops at exactly count slots, since ReadInto is told how many are left. For 5 items, a string
// fills 1, a run of 3 nulls brings it to 4, and one more single-slot record ends the loop.
void RecordReader::ReadItems(std::size_t count, std::vector<Record>& out) {
    // No reserve: a null run or a one-byte null stands for many items or costs a
    // record, so the records are paid for as they come.
    for (std::size_t filled = 0; filled < count;)
        filled += ReadInto(out, Slot::Item, count - filled);
}

void RecordReader::NeedRawBytes(std::size_t count, PrimitiveType type) const {
    // Fixed-size values must all be there; Char and Decimal take at least a byte each.
    const auto size = static_cast<std::size_t>(std::max(FixedSize(type), 1));
    // Dividing the bytes left avoids a product that could overflow. With 10 bytes left and Int32
    // items, 10 / 4 allows 2, so 3 are refused.
    if (count > in_.Remaining() / size)
        in_.Fail(std::to_string(count) + " items need more bytes than are left");
}

void RecordReader::ReadRawItems(std::size_t count, PrimitiveType type, std::vector<Record>& out) {
    NeedRawBytes(count, type);
    // Half of kRecordBytes, because that figure allows for a list growing by doubling and this one
    // is reserved at its exact size. The reserve relies on the byte check and this charge coming
    // first.
    Charge(count * kRecordBytes / 2);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back({MemberPrimitiveUnTyped{in_.ReadPrimitive(type, limits_.maxStringBytes)}});
}

Record RecordReader::ReadArraySinglePrimitive() {
    Nesting nesting(*this);
    CountObject();
    ArraySinglePrimitive record;
    record.objectId = in_.I32();
    const auto length = static_cast<std::size_t>(ReadLength("array length"));
    record.primitiveType = ReadPrimitiveType();
    // The length is checked against the limits, the bytes left and the memory before anything is
    // reserved. The byte check has to wait for the element type, which follows the length on the
    // wire.
    CountArray(length);
    NeedRawBytes(length, record.primitiveType);
    Charge(length * sizeof(Primitive));
    record.values.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        record.values.push_back(in_.ReadPrimitive(record.primitiveType, limits_.maxStringBytes));
    return {std::move(record)};
}

// The flag picks the record type returned; the items are read the same way for both. CountArray
// pays for the full length up front, even if a few null runs then fill it.
Record RecordReader::ReadArraySingle(bool strings) {
    Nesting nesting(*this);
    CountObject();
    const std::int32_t objectId = in_.I32();
    const std::int32_t length = ReadLength("array length");
    CountArray(static_cast<std::uint64_t>(length));
    std::vector<Record> items;
    ReadItems(static_cast<std::size_t>(length), items);
    if (strings) return {ArraySingleString{objectId, length, std::move(items)}};
    return {ArraySingleObject{objectId, length, std::move(items)}};
}

// Reads the general array form: any rank, optional lower bounds and an element type of its own.
// Items follow as one flat list, as many as the product of the lengths.
Record RecordReader::ReadBinaryArray() {
    Nesting nesting(*this);
    CountObject();
    BinaryArray record;
    record.objectId = in_.I32();
    const std::uint8_t arrayType = in_.U8();
    if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset))
        in_.Fail("unknown binary array type " + CodeName(arrayType));
    record.arrayType = static_cast<BinaryArrayType>(arrayType);
    const std::int32_t rank = in_.I32();
    const bool rectangular = record.arrayType == BinaryArrayType::Rectangular ||
                             record.arrayType == BinaryArrayType::RectangularOffset;
    // Array types that are not rectangular must have exactly one dimension.
    if (rank < 1 || static_cast<std::size_t>(rank) > limits_.maxRank || (!rectangular && rank != 1))
        in_.Fail("array of rank " + std::to_string(rank));
    // Saturate the item count well past any limit; CountItems reports it.
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
    std::uint64_t count = 1;
    for (std::int32_t i = 0; i < rank; ++i) {
        record.lengths.push_back(ReadLength("array length"));
        const auto length = static_cast<std::uint64_t>(record.lengths.back());
        // Keeps the product from overflowing. Two lengths of 2^31 - 1 saturate at 2^40, since the
        // first exceeds 2^40 / (2^31 - 1) = 512. A later length of 0 still brings the count to 0,
        // as an empty dimension should.
        count = (length != 0 && count > kSaturated / length) ? kSaturated : count * length;
    }
    if (HasLowerBounds(record.arrayType)) {
        for (std::int32_t i = 0; i < rank; ++i) {
            // Held in 64 bits so the sum below cannot overflow. A bound of 2147483647 passes with
            // length 1, whose last index is that same number, and fails with length 2.
            const std::int64_t bound = in_.I32();
            if (bound + record.lengths[static_cast<std::size_t>(i)] - 1 > INT32_MAX)
                in_.Fail("array bounds pass 2^31 - 1");
            record.lowerBounds.push_back(static_cast<std::int32_t>(bound));
        }
    }
    const std::uint8_t elementType = in_.U8();
    if (elementType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
        in_.Fail("unknown binary type " + CodeName(elementType));
    record.elementType = ReadAdditionalInfo(elementType);
    // Comes before the items are read, so a saturated or oversized count never reaches the reserve
    // in ReadRawItems.
    CountArray(count);
    if (record.elementType.type == BinaryType::Primitive)
        ReadRawItems(static_cast<std::size_t>(count), record.elementType.primitive, record.items);
    else
        ReadItems(static_cast<std::size_t>(count), record.items);
    return {std::move(record)};
}

} // namespace nrbf
