/*
 * Reads the sample files and checks them in two ways. The first group runs once per sample and
 * compares bytes: the file is read, as a graph or as plain records, and written again, and the
 * result must match up to MessageEnd. The second group loads samples by name and walks from the
 * root object through members and arrays, checking types, values and which objects are shared.
 * Files with bytes after MessageEnd need the limits kept with the sample, as a default reader
 * refuses them.
 */
#include "Samples.h"

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using furrow::testing::ReadFile;
using furrow::testing::Sample;
using furrow::testing::SampleDir;
using furrow::testing::Samples;
using nrbf::ArrayObject;
using nrbf::ClassObject;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::Value;

// The TEST_P bodies below run once for each entry in Samples(), each time with a fresh fixture
// that reads the file anew.
class SampleFile : public ::testing::TestWithParam<Sample> {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory(SampleDir())) GTEST_SKIP() << "no samples at " << SampleDir();
        bytes = ReadFile(SampleDir() / GetParam().file);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // having bytes.
        ASSERT_FALSE(bytes.empty());
    }
    std::vector<std::uint8_t> bytes;
};

TEST_P(SampleFile, ReencodesByteForByteUpToMessageEnd) {
    auto graph = nrbf::Reader(GetParam().Limits()).Read(bytes);
    ASSERT_TRUE(graph.Ok()) << graph.Failure().message;
    const std::vector<std::uint8_t> written = nrbf::Writer::Write(graph.Value());
    // This comes before the contents because std::equal with three iterators has no bound for the
    // second range; the sum ensures that bytes is at least as long as written. It also fixes the
    // size of the tail.
    ASSERT_EQ(written.size() + GetParam().bytesAfterEnd, bytes.size());
    EXPECT_TRUE(std::equal(written.begin(), written.end(), bytes.begin()));
    // 0x0B is the MessageEnd record, so the output stops there and carries no tail.
    EXPECT_EQ(written.back(), 0x0B);
}

TEST_P(SampleFile, StaleBytesAfterTheEndAreRefusedByDefault) {
    auto graph = nrbf::Reader().Read(bytes);
    // A sample without a tail must pass under default limits, which shows that it needs no special
    // ones. One with a tail must fail, and the message must give the number of bytes left over.
    if (GetParam().bytesAfterEnd == 0) {
        EXPECT_TRUE(graph.Ok()) << graph.Failure().message;
    } else {
        ASSERT_FALSE(graph.Ok());
        EXPECT_NE(graph.Failure().message.find(std::to_string(GetParam().bytesAfterEnd) +
                                               " bytes after MessageEnd"),
                  std::string::npos)
            << graph.Failure().message;
    }
}

TEST_P(SampleFile, RecordsRewriteToTheSameBytes) {
    // This path leaves out the object graph: the list from ReadRecords goes straight to
    // WriteRecords. If it passes while the graph test fails, the cause is likely in building or
    // writing the graph.
    auto records = nrbf::Reader(GetParam().Limits()).ReadRecords(bytes);
    ASSERT_TRUE(records.Ok()) << records.Failure().message;
    const std::vector<std::uint8_t> written = nrbf::Writer::WriteRecords(records.Value());
    // Only as many file bytes as were written are compared, so a tail after MessageEnd plays no
    // part.
    EXPECT_EQ(written,
              std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(written.size())));
}

// gtest allows only letters, digits and underscores in these names and needs them to be unique.
// The part before the first dot is kept and hyphens become underscores, so two samples that differ
// just in extension would clash.
INSTANTIATE_TEST_SUITE_P(Platform, SampleFile, ::testing::ValuesIn(Samples()), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// What the decoded graphs hold, beyond surviving a round trip.
class SampleContent : public ::testing::Test {
protected:
    ObjectGraph Load(const char* file) {
        // The name has to be one listed in Samples(), as the limits for reading come from that
        // entry.
        const auto sample = std::find_if(Samples().begin(), Samples().end(),
                                         [&](const Sample& s) { return std::string(s.file) == file; });
        auto graph = nrbf::Reader(sample->Limits()).Read(ReadFile(SampleDir() / file));
        // An ASSERT needs a function that returns void, so a failed read is recorded with EXPECT
        // and the caller gets an empty graph.
        EXPECT_TRUE(graph.Ok()) << graph.Failure().message;
        return graph.Ok() ? std::move(graph).Value() : ObjectGraph{};
    }
    void SetUp() override {
        if (!std::filesystem::is_directory(SampleDir())) GTEST_SKIP() << "no samples at " << SampleDir();
    }
    // Names live in the layout and values in the object, matched by index. The reference returned
    // points into the object, so the graph that owns it must stay alive while it is used.
    static const Value& Member(const ClassObject& object, const std::string& name) {
        for (std::size_t i = 0; i < object.layout->members.size(); ++i)
            if (object.layout->members[i].name == name) return object.members[i];
        // Throwing makes an absent or misspelt member fail the test by name, where a null value
        // could slip through an IsNull check.
        throw std::out_of_range(name);
    }
};

TEST_F(SampleContent, StringArraySharesRepeatedStrings) {
    const ObjectGraph graph = Load("tvarney_string_array.dat");
    const ArrayObject* array = graph.ArrayAt(graph.Root());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->element.kind, nrbf::BinaryType::String);
    // The checks below use fixed indices, so the count has to hold first. Together they cover all
    // nine items: strings at 0, 1 and 3, nulls at 2, 4, 5 and 6, and repeats at 7 and 8.
    ASSERT_EQ(array->items.size(), 9u);
    EXPECT_EQ(*graph.StringAt(array->items[0]), "Hello World");
    EXPECT_EQ(*graph.StringAt(array->items[1]), "This is a test string");
    EXPECT_EQ(*graph.StringAt(array->items[3]), "");
    for (std::size_t i : {2, 4, 5, 6})
        EXPECT_TRUE(array->items[i].IsNull()) << i;
    // The later occurrences are references to the first ones, not copies.
    EXPECT_EQ(array->items[7], array->items[0]);
    EXPECT_EQ(array->items[8], array->items[3]);
}

TEST_F(SampleContent, GameDataHoldsInlineStructsAndSharedEntities) {
    const ObjectGraph graph = Load("tvarney_game_data.dat");
    const ClassObject* root = graph.ClassAt(graph.Root());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->layout->name, "TestData.GameData");
    EXPECT_EQ(root->layout->library, "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

    const ClassObject* map = graph.ClassAt(Member(*root, "map"));
    ASSERT_NE(map, nullptr);
    const ArrayObject* tiles = graph.ArrayAt(Member(*map, "tiles"));
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->kind, ArrayObject::Kind::Rectangular);
    EXPECT_EQ(tiles->lengths, (std::vector<std::int32_t>{10, 10}));
    EXPECT_EQ(tiles->element, nrbf::TypeSpec::Class("TestData.Tile", root->layout->library));
    // Kept in tile order, since the comparison further down depends on it: the first entity met
    // must be item 0 of the list and the second item 1. The items of a two-dimensional array form
    // one flat list, so a single loop visits them.
    std::vector<Value> tileEntities;
    for (const Value& item : tiles->items) {
        const ClassObject* tile = graph.ClassAt(item);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->valueType);
        if (!Member(*tile, "entity").IsNull()) tileEntities.push_back(Member(*tile, "entity"));
    }

    const ClassObject* list = graph.ClassAt(Member(*root, "entities"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->layout->library.empty());
    EXPECT_TRUE(
        list->layout->name.starts_with("System.Collections.Generic.List`1[[TestData.Entity, Program"));
    const ArrayObject* items = graph.ArrayAt(Member(*list, "_items"));
    ASSERT_NE(items, nullptr);
    // The list's backing array has 4 slots while _size says 2, so the last two slots are spare and
    // null.
    ASSERT_EQ(items->items.size(), 4u);
    EXPECT_EQ(*Member(*list, "_size").AsPrimitive(), nrbf::Primitive(std::int32_t{2}));
    EXPECT_TRUE(items->items[2].IsNull() && items->items[3].IsNull());
    // The tiles point at the very entities the list holds.
    EXPECT_EQ(tileEntities, (std::vector<Value>{items->items[0], items->items[1]}));
    // Both entities are named by one shared empty string.
    const Value& name0 = Member(*graph.ClassAt(items->items[0]), "entityName");
    EXPECT_EQ(*graph.StringAt(name0), "");
    EXPECT_EQ(name0, Member(*graph.ClassAt(items->items[1]), "entityName"));
}

TEST_F(SampleContent, PrimitivesKeepTheirTypesAndValues) {
    const ObjectGraph graph = Load("tvarney_primitives.dat");
    const ClassObject* root = graph.ClassAt(graph.Root());
    ASSERT_NE(root, nullptr);
    const std::vector<PrimitiveType> expected = {
        PrimitiveType::Boolean,  PrimitiveType::Byte,     PrimitiveType::SByte,  PrimitiveType::Int16,
        PrimitiveType::UInt16,   PrimitiveType::Int32,    PrimitiveType::UInt32, PrimitiveType::Int64,
        PrimitiveType::UInt64,   PrimitiveType::Single,   PrimitiveType::Double, PrimitiveType::Decimal,
        PrimitiveType::DateTime, PrimitiveType::TimeSpan,
    };
    // The loop below indexes members by the length of expected, so an object with fewer members
    // must stop the test first.
    ASSERT_EQ(root->members.size(), expected.size());
    // The type declared in the layout and the type of the value held are checked apart, as either
    // could be wrong alone.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(root->layout->members[i].type, nrbf::TypeSpec::Of(expected[i])) << i;
        ASSERT_NE(root->members[i].AsPrimitive(), nullptr) << i;
        EXPECT_EQ(root->members[i].AsPrimitive()->Type(), expected[i]) << i;
    }
    // The literal must be a float, as a Primitive made from a double would have another type.
    EXPECT_EQ(*Member(*root, "float_v").AsPrimitive(), nrbf::Primitive(745.01f));
    // The decimal is compared as text, so each digit counts and no rounding can hide a loss.
    EXPECT_EQ(Member(*root, "decimal_v").AsPrimitive()->Get<nrbf::Decimal>()->text,
              "4310865659943.575646355933126");
    EXPECT_EQ(Member(*root, "datetime_v").AsPrimitive()->Get<nrbf::DateTime>()->Kind(), 2u); // local
}

TEST_F(SampleContent, BinaryArraysKeepShapeAndBounds) {
    const ObjectGraph graph = Load("tvarney_binary_arrays.dat");
    const ClassObject* root = graph.ClassAt(graph.Root());
    ASSERT_NE(root, nullptr);
    const ArrayObject* rect = graph.ArrayAt(Member(*root, "rect"));
    const ArrayObject* rectOffset = graph.ArrayAt(Member(*root, "rectOffset"));
    const ArrayObject* jagged = graph.ArrayAt(Member(*root, "jagged"));
    const ArrayObject* singleOffset = graph.ArrayAt(Member(*root, "singleOffset"));
    // Fatal, because all four pointers are dereferenced below.
    ASSERT_TRUE(rect && rectOffset && jagged && singleOffset);

    EXPECT_EQ(rect->kind, ArrayObject::Kind::Rectangular);
    EXPECT_EQ(rect->lowerBounds, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(rectOffset->lowerBounds, (std::vector<std::int32_t>{1, 1}));
    // A one-dimensional array that starts at 1 is still of kind Single, so its start has to be
    // read from lowerBounds and not guessed from the kind.
    EXPECT_EQ(singleOffset->kind, ArrayObject::Kind::Single);
    EXPECT_EQ(singleOffset->lowerBounds, (std::vector<std::int32_t>{1}));
    // Row-major: the second row of rect starts with 10.
    EXPECT_EQ(rect->items[5], Value(nrbf::Primitive(std::int32_t{10})));

    EXPECT_EQ(jagged->kind, ArrayObject::Kind::Jagged);
    // The element type of a jagged array is itself an array type, and each item leads to a row of
    // its own.
    EXPECT_EQ(jagged->element, nrbf::TypeSpec::PrimitiveArray(PrimitiveType::Int32));
    ASSERT_EQ(jagged->items.size(), 5u);
    // Rows 0 to 4 hold 2, 3, 4, 5 and 6 items, so a mix-up in their order would show.
    for (std::size_t i = 0; i < jagged->items.size(); ++i) {
        const ArrayObject* row = graph.ArrayAt(jagged->items[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->items.size(), i + 2);
    }
}

TEST_F(SampleContent, InheritedFieldsFollowTheClassOwnFields) {
    const ObjectGraph graph = Load("msbuild_ProjectStartedEventArgs.bin");
    const ClassObject* root = graph.ClassAt(graph.Root());
    ASSERT_NE(root, nullptr);
    // Comparing the whole list checks order and count together: two fields of the class itself,
    // then five inherited ones, which carry the base class name and a plus sign in front.
    std::vector<std::string> names;
    for (const auto& member : root->layout->members)
        names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"projectFile", "targetNames", "BuildEventArgs+message",
                                               "BuildEventArgs+helpKeyword", "BuildEventArgs+senderName",
                                               "BuildEventArgs+timestamp", "BuildEventArgs+threadId"}));
    // Lookups need the full serialized name, prefix included; plain senderName would make Member
    // throw.
    EXPECT_EQ(*graph.StringAt(Member(*root, "BuildEventArgs+senderName")), "MSBuild");
    EXPECT_EQ(Member(*root, "BuildEventArgs+timestamp").AsPrimitive()->Get<nrbf::DateTime>()->Kind(), 2u);
    EXPECT_EQ(*Member(*root, "BuildEventArgs+threadId").AsPrimitive(), nrbf::Primitive(std::int32_t{11}));
}

} // namespace
