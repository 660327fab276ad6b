/*
 * Feeds the reader broken or oversized streams and checks that it refuses them with the right
 * reason, or that what it does accept can be written and read again. Small streams come from a
 * table, put together byte by byte or from records, and each row pairs one with a piece of the
 * expected message and the limits to read under. The sample files serve as valid input to damage,
 * cut at every length or with random bytes overwritten. Text taken from the stream must also
 * arrive escaped and shortened in the message.
 */
#include "RawStream.h"
#include "RecordBuilders.h"
#include "Samples.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace {

using namespace nrbf;
using namespace furrow::testing;

// One row of the table. A row that leaves out limits runs under a default-constructed Limits, so a
// row that needs a tighter one builds it through With.
struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string error; // a part of the expected message
    Limits limits = {};
};

// Takes its own copy of the stream and adds bytes behind it. After a finished Stream they land
// past MessageEnd, where the reader counts them as left over.
std::vector<std::uint8_t> Append(std::vector<std::uint8_t> bytes, std::initializer_list<std::uint8_t> tail) {
    bytes.insert(bytes.end(), tail);
    return bytes;
}

// count object[1] records, each referring to the next; the last one to the first.
std::vector<std::uint8_t> ArrayChain(std::int32_t count) {
    // Each record takes 14 bytes: a type byte, an id, a length, a reference type byte and the id
    // referred to. With the 17-byte header and the end byte, 2000 of them come to 28018 bytes, far
    // below the 1 MiB memory limit in the table, so the error has to come from what the decoded
    // objects take up.
    RawStream stream;
    stream.Header();
    // For count 3 the references run 1 to 2, 2 to 3 and 3 to 1. All but the last point forward, so
    // the reader meets them before their target is defined.
    for (std::int32_t id = 1; id <= count; ++id)
        stream.U8(16).I32(id).I32(1).U8(9).I32(id < count ? id + 1 : 1);
    return stream.U8(11).Bytes();
}

// One library with a long name, and a class whose members each name a class of it.
std::vector<std::uint8_t> LibraryNameCopies(std::size_t nameBytes, std::int32_t members) {
    // The long name is on the wire once, but it multiplies if each decoded member type carries its
    // own copy: 64 members times 65536 bytes is 4 MiB, against the 1 MiB limit in the table.
    RawStream stream;
    stream.Header().U8(12).I32(2).Str(std::string(nameBytes, 'L'));
    // The parts of a class record follow in a fixed order: member names, all the type codes, the
    // extra data of each type, the class's own library id and the values. That is why each part
    // has its own loop over the members.
    stream.U8(5).I32(1).Str("C").I32(members);
    for (std::int32_t i = 0; i < members; ++i)
        stream.Str(std::to_string(i));
    for (std::int32_t i = 0; i < members; ++i)
        stream.U8(4);
    // Type code 4 is followed by a class name and a library id, here D in library 2 each time,
    // which is the library with the long name.
    for (std::int32_t i = 0; i < members; ++i)
        stream.Str("D").I32(2);
    stream.I32(2);
    // Each value is the one-byte null record, so the members add little to the input.
    for (std::int32_t i = 0; i < members; ++i)
        stream.U8(10);
    return stream.U8(11).Bytes();
}

// Starts from the default limits and lets the callback change one, leaving the others as they are.
// The parameter is a plain function pointer, so a lambda passed here must not capture anything.
Limits With(void (*tighten)(Limits&)) {
    Limits limits;
    tighten(limits);
    return limits;
}

// RawStream rows may stop right where the fault is, without MessageEnd, since the reader is
// expected to fail there first. Stream rows run from header to MessageEnd and break a rule or a
// limit by their content. Offsets in the messages count from the start of the stream: the header
// is 17 bytes, so the first record is at 17, and a one-letter string record of 7 bytes plus
// MessageEnd puts surplus bytes at 25.
std::vector<Case> Cases() {
    const std::vector<std::pair<std::string, TypeInfo>> noMembers;
    // Several limit rows go just one past their limit: two arrays of 3 nulls make 6 values against
    // 5, an array and two strings make 3 objects against 2, and A holding B holding C nests 3 deep
    // against 2. The run of 1 << 20 nulls takes 5 bytes on the wire yet fills 1048576 slots, so
    // slots of more than one byte exceed 1 MiB.
    return {
        // The wire syntax.
        {"empty input", {}, "at byte 0: needs 1 bytes, 0 left"},
        {"no header", RawStream().U8(0x0B).Bytes(), "does not start with a serialization header"},
        {"version 2.0", RawStream().Header(2).Bytes(), "format version 2.0 is not 1.0"},
        {"unknown record", RawStream().Header().U8(0x20).Bytes(), "at byte 17: unknown record type 32"},
        {"untyped class record", RawStream().Header().U8(3).Bytes(), "record 3 without member types"},
        {"second header", RawStream().Header().U8(0).Bytes(), "a second serialization header"},
        {"string past the end", RawStream().Header().U8(6).I32(1).U8(5).U8('a').Bytes(),
         "needs 5 bytes, 1 left"},
        {"string length over 2^31",
         RawStream().Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F).Bytes(),
         "exceeds 2^31 - 1"},
        {"string over the limit", RawStream().Header().U8(6).I32(1).Str("hello").Bytes(),
         "string of 5 bytes exceeds the limit of 4", With([](Limits& l) { l.maxStringBytes = 4; })},
        {"missing MessageEnd", RawStream().Header().U8(6).I32(1).Str("a").Bytes(), "needs 1 bytes, 0 left"},
        {"negative array length", RawStream().Header().U8(17).I32(1).I32(-1).Bytes(),
         "negative array length -1"},
        {"array over the limit", RawStream().Header().U8(16).I32(1).I32(11).Bytes(),
         "array of 11 items exceeds the limit of 10", With([](Limits& l) { l.maxArrayLength = 10; })},
        {"primitive array longer than the input",
         RawStream().Header().U8(15).I32(1).I32(1 << 20).U8(8).Bytes(),
         "1048576 items need more bytes than are left"},
        {"values of the stream over the limit",
         Stream({{ArraySingleObject{1, 3, {{ObjectNullMultiple256{3}}}}},
                 {ArraySingleObject{2, 3, {{ObjectNullMultiple256{3}}}}}}),
         "more than 5 values and items in all", With([](Limits& l) { l.maxValues = 5; })},
        {"member values over the limit",
         Stream({Library(2), Class(1, "C", {{"a", BoolType()}, {"b", BoolType()}, {"c", BoolType()}},
                                   {{MemberPrimitiveUnTyped{true}},
                                    {MemberPrimitiveUnTyped{true}},
                                    {MemberPrimitiveUnTyped{true}}})}),
         "more than 2 values and items in all", With([](Limits& l) { l.maxValues = 2; })},
        {"null run past the end", RawStream().Header().U8(16).I32(1).I32(2).U8(13).U8(5).Bytes(),
         "run of 5 nulls where 2 items are left"},
        {"empty null run", RawStream().Header().U8(16).I32(1).I32(2).U8(14).I32(0).Bytes(), "run of 0 nulls"},
        {"null run as a member",
         Stream({Library(2), Class(1, "C", {{"m", ObjectType()}}, {{ObjectNullMultiple256{2}}})}),
         "record type 13 is not allowed as a member value"},
        {"reference at the top level", Stream({Ref(1)}), "record type 9 is not allowed at the top level"},
        {"boolean byte 2",
         Stream(
             {Library(2), Class(1, "C", {{"b", BoolType()}}, {{MemberPrimitiveUnTyped{std::uint8_t{2}}}})}),
         "boolean byte 2 is neither 0 nor 1"},
        {"primitive code 4",
         Stream({Library(2), Class(1, "C", {{"p", {BinaryType::Primitive, PrimitiveType(4), {}, 0}}}, {})}),
         "invalid primitive type 4"},
        {"binary type 8",
         Stream({Library(2), Class(1, "C", {{"p", {BinaryType(8), PrimitiveType::Null, {}, 0}}}, {})}),
         "unknown binary type 8"},
        {"member count",
         RawStream().Header().U8(12).I32(2).Str("Lib").U8(5).I32(1).Str("C").I32(INT_MAX).Bytes(),
         "class of 2147483647 members"},
        {"single array of rank 2", RawStream().Header().U8(7).I32(1).U8(0).I32(2).Bytes(), "array of rank 2"},
        {"decimal text", Stream({{ArraySinglePrimitive{1, PrimitiveType::Decimal, {Decimal{"1e5"}}}}}),
         "decimal text \"1e5\" is not a number"},
        {"broken UTF-8 char", RawStream().Header().U8(15).I32(1).I32(1).U8(3).U8(0xC3).U8(0x28).Bytes(),
         "broken UTF-8 sequence"},
        {"date after 9999",
         Stream({{ArraySinglePrimitive{1, PrimitiveType::DateTime, {DateTime{DateTime::kMaxTicks + 1}}}}}),
         "beyond year 9999"},
        {"nesting over the limit",
         Stream({Library(2),
                 Class(1, "A", {{"b", ClassType("B", 2)}},
                       {Class(-3, "B", {{"c", ClassType("C", 2)}}, {Class(-4, "C", noMembers, {})})})}),
         "records nest deeper than 2", With([](Limits& l) { l.maxDepth = 2; })},
        {"bytes after MessageEnd", Append(Stream({String(1, "a")}), {0x0B}),
         "at byte 25: 1 bytes after MessageEnd"},
        {"bytes after MessageEnd over the allowance", Append(Stream({String(1, "a")}), {1, 2, 3}),
         "3 bytes after MessageEnd", With([](Limits& l) { l.maxBytesAfterEnd = 2; })},
        // A few bytes on the wire that stand for much more in memory.
        {"a chain of arrays over the memory limit", ArrayChain(2000), "bytes of memory",
         With([](Limits& l) { l.maxMemoryBytes = 1u << 20; })},
        {"null slots over the memory limit",
         RawStream().Header().U8(16).I32(1).I32(1 << 20).U8(14).I32(1 << 20).U8(11).Bytes(),
         "bytes of memory", With([](Limits& l) { l.maxMemoryBytes = 1u << 20; })},
        {"copies of a long library name over the memory limit", LibraryNameCopies(1 << 16, 64),
         "bytes of memory", With([](Limits& l) { l.maxMemoryBytes = 1u << 20; })},
        {"objects over the limit", Stream({{ArraySingleObject{1, 2, {String(2, "a"), String(3, "b")}}}}),
         "more than 2 objects", With([](Limits& l) { l.maxObjects = 2; })},
        {"class id before its metadata", Stream({{ClassWithId{1, 9, {}}}}),
         "class metadata id 9 is not defined before use"},
        {"metadata id twice",
         Stream({Library(2), Class(1, "A", noMembers, {}), Class(1, "B", noMembers, {})}),
         "class metadata id 1 defined twice"},

        // What the ids mean.
        {"undefined reference", Stream({{ArraySingleObject{1, 1, {Ref(7)}}}}),
         "reference to undefined object 7"},
        {"reference to a value type",
         Stream({Library(2), Class(1, "A", {{"p", ClassType("P", 2)}, {"q", ObjectType()}},
                                   {Class(-3, "P", noMembers, {}), Ref(-3)})}),
         "reference to inline value type -3"},
        {"id defined twice", Stream({{ArraySingleObject{1, 2, {String(2, "a"), String(2, "b")}}}}),
         "id 2 defined twice"},
        {"library id taken by an object", Stream({Library(1), Class(1, "C", noMembers, {}, 1)}),
         "id 1 defined twice"},
        {"value type inside itself",
         Stream({Library(2), Class(1, "Root", {{"l", ClassType("Loop", 2)}},
                                   {Class(-3, "Loop", {{"l", ClassType("Loop", 2)}},
                                          {{ClassWithId{-4, -3, {{ObjectNull{}}}}}})})}),
         "value type \"Loop\" contains itself"},
        {"undefined library", Stream({Class(1, "C", noMembers, {}, 7)}),
         "library id 7 is not defined before use"},
        {"library without a name", Stream({Library(2, ""), Class(1, "C", noMembers, {})}),
         "library 2 has no name"},
        {"library id 0", Stream({Library(0), String(1, "a")}), "library \"Lib\" has id 0"},
        {"undefined root", Stream({String(1, "a")}, 5), "root object 5 is not defined"},
        {"negative id at the top level", Stream({Library(2), Class(-1, "C", noMembers, {})}, -1),
         "negative ids are for inline value types"},
        {"string id 0", Stream({String(0, "a")}), "string has object id 0"},
    };
}

TEST(HostileInput, TextFromTheStreamIsEscapedInTheReason) {
    // A class name that would split a log line and recolour a terminal.
    auto graph = Reader().Read(Stream({Library(2), Class(0, "A\n\x1b[31mB\"", {}, {})}));
    ASSERT_FALSE(graph.Ok());
    // The newline, the escape byte and the quote each come out as a visible escape, while
    // printable text such as [31m stays as it was. The whole message is compared, so nothing raw
    // can slip in elsewhere.
    EXPECT_EQ(graph.Failure().message, "class \"A\\n\\x1b[31mB\\\"\" has object id 0");
    // A decimal travels as text and its message quotes that text, so the same escaping has to
    // apply on this path.
    auto decimal =
        Reader().Read(Stream({{ArraySinglePrimitive{1, PrimitiveType::Decimal, {Decimal{"1\r2"}}}}}));
    ASSERT_FALSE(decimal.Ok());
    EXPECT_NE(decimal.Failure().message.find("\"1\\r2\""), std::string::npos) << decimal.Failure().message;
    // The name has 101 characters. The message keeps the first 64 and puts the dots outside the
    // closing quote, so a shortened name can be told from one that ends in dots. The control byte
    // falls in the part cut off.
    auto library = Reader().Read(Stream({Library(0, std::string(100, 'x') + "\x07"), String(1, "a")}));
    ASSERT_FALSE(library.Ok());
    std::string expected = "library \"";
    expected.append(64, 'x');
    expected += "\"... has id 0";
    EXPECT_EQ(library.Failure().message, expected);
}

TEST(HostileInput, EachBrokenRuleIsReportedByName) {
    for (const Case& c : Cases()) {
        auto graph = Reader(c.limits).Read(c.bytes);
        // An accepted stream ends the whole test here, as there is no failure to look at. A wrong
        // message below is only recorded, so the later rows still run.
        ASSERT_FALSE(graph.Ok()) << c.name;
        EXPECT_NE(graph.Failure().message.find(c.error), std::string::npos)
            << c.name << ": got \"" << graph.Failure().message << "\"";
    }
}

// Loads the samples as valid streams to damage. gtest makes a fresh fixture for each test, so both
// tests start from undamaged bytes.
class DamagedSamples : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests do not loop over an
        // empty list.
        if (!std::filesystem::is_directory(SampleDir())) GTEST_SKIP() << "no samples at " << SampleDir();
        for (const Sample& sample : Samples()) {
            const std::string name = sample.file;
            std::vector<std::uint8_t> bytes = ReadFile(SampleDir() / name);
            // Read with the sample's own limits, since a file with bytes after MessageEnd is
            // refused under the default ones.
            auto graph = Reader(sample.Limits()).Read(bytes);
            ASSERT_TRUE(graph.Ok()) << name;
            // Only the bytes up to MessageEnd; the stale tail is not part of the stream.
            bytes.resize(Writer::Write(graph.Value()).size());
            // The stream now ends at MessageEnd, so the tests can read it with default limits. The
            // cut uses the length of the re-encoded graph, which relies on the writer giving back
            // as many bytes as were read.
            streams.emplace_back(name, std::move(bytes));
        }
    }
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams;
};

// Lengths run from 0 to one below the full size. The longest cut takes off just the MessageEnd
// byte, so the reader must insist on that byte even when all the objects are there.
TEST_F(DamagedSamples, EveryTruncationIsRejected) {
    for (const auto& [name, bytes] : streams) {
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            auto graph = Reader().Read(std::span(bytes).first(length));
            ASSERT_FALSE(graph.Ok()) << name << " cut at " << length;
            EXPECT_FALSE(graph.Failure().message.empty());
        }
    }
}

TEST_F(DamagedSamples, FlippedBytesAreRejectedOrDecodeToAStableGraph) {
    // The fixed seed makes a failure repeatable with the same standard library. The engine's
    // numbers are set by the standard, but how uniform_int_distribution uses them is not.
    std::mt19937 random(20240611);
    int accepted = 0;
    for (const auto& [name, bytes] : streams) {
        // Both bounds are inclusive, hence the minus one, which needs a stream that is not empty.
        std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
        for (int round = 0; round < 500; ++round) {
            std::vector<std::uint8_t> damaged = bytes;
            // Rounds 0, 1 and 2 overwrite 1, 2 and 3 bytes, then the cycle starts again.
            const int flips = 1 + round % 3;
            // The new value is drawn before the position, as the right side of an assignment is
            // evaluated first. It may equal the old byte, or two writes may hit one place, so a
            // round can change fewer bytes than flips says.
            for (int i = 0; i < flips; ++i)
                damaged[position(random)] = static_cast<std::uint8_t>(random());
            auto graph = Reader().Read(damaged);
            // A refusal is a fine outcome here; reading only has to return instead of crashing.
            if (!graph.Ok()) continue;
            ++accepted;
            // Whatever was accepted is a graph the writer can encode, and that
            // encoding is a fixed point of reading and writing.
            const std::vector<std::uint8_t> once = Writer::Write(graph.Value());
            auto again = Reader().Read(once);
            ASSERT_TRUE(again.Ok()) << name << ": " << again.Failure().message;
            EXPECT_EQ(Writer::Write(again.Value()), once) << name;
        }
    }
    // Without this check the test would also pass if the reader refused everything, and the round
    // trip above would never run.
    EXPECT_GT(accepted, 0); // some flips only change values, and those must survive
}

} // namespace
