/*
 * Pins down the exact records the writer produces for graphs built in memory: how ids are handed
 * out, when objects are written inline or by reference, how nulls are folded and where libraries
 * appear. Tests add nodes to an ObjectGraph, set its root, and read the written bytes back as
 * records or as a graph. Expected ids and record positions are spelled out, so a change in
 * numbering or order shows at once. The last test gives the writer graphs it has to refuse.
 */
#include "nrbf/Writer.h"
#include "nrbf/Reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

using namespace nrbf;

const std::string kLib = "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Objects hold the layout through a shared pointer, so several can use the same one. The writer
// can then describe a class once and refer back to it, as the value type test expects.
std::shared_ptr<const ClassLayout> Layout(std::string name, std::vector<ClassLayout::Member> members,
                                          std::string library = kLib) {
    return std::make_shared<const ClassLayout>(
        ClassLayout{std::move(name), std::move(library), std::move(members)});
}

// Builds a one-dimensional array with lower bound 0.
ArrayObject Single(TypeSpec element, std::vector<Value> items) {
    // Taken before the items are moved away, so the stored length matches their number.
    const auto length = static_cast<std::int32_t>(items.size());
    return ArrayObject{ArrayObject::Kind::Single, std::move(element), {length}, {0}, std::move(items)};
}

// The records the writer produced, read back through the public reader.
std::vector<Record> Written(const ObjectGraph& graph) {
    // Going through ReadRecords means each test that uses this also checks that the reader accepts
    // the writer's output.
    auto records = Reader().ReadRecords(Writer::Write(graph));
    EXPECT_TRUE(records.Ok()) << records.Failure().message;
    return records.Ok() ? std::move(records).Value() : std::vector<Record>{};
}

// Throws on a record of another kind, which ends the test with a message naming the index found
// instead of dereferencing null. The reference points into the record, so the record list must
// stay alive.
template <class T> const T& As(const Record& record) {
    const T* body = std::get_if<T>(&record.body);
    if (body == nullptr)
        throw std::logic_error("record " + std::to_string(record.body.index()) + " is not the expected kind");
    return *body;
}

// The array takes id 1 and the first "a" 2. The second "a" repeats the last lookup and takes
// nothing, "b" takes 3, the third "a" is written as a reference to 2 but still uses up 4, and "c"
// gets 5. Counting new objects alone would give "c" the id 4.
TEST(Writer, StringsAreInlineOnceThenReferencedAndEveryLookupTakesAnId) {
    ObjectGraph graph;
    const NodeRef a = graph.Add(std::string("a"));
    const NodeRef b = graph.Add(std::string("b"));
    const NodeRef c = graph.Add(std::string("c"));
    graph.SetRoot(graph.Add(Single(TypeSpec::Object(), {a, a, b, a, c})));

    const auto records = Written(graph);
    // Record 0 is the header, and an array of plain objects needs no library, so the array is
    // record 1.
    const auto& items = As<ArraySingleObject>(records[1]).items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(As<BinaryObjectString>(items[0]), (BinaryObjectString{2, "a"}));
    // Asking twice in a row for one object does not advance the counter...
    EXPECT_EQ(As<MemberReference>(items[1]).idRef, 2);
    EXPECT_EQ(As<BinaryObjectString>(items[2]), (BinaryObjectString{3, "b"}));
    // ...any other repeated lookup does: "c" gets 5, not 4.
    EXPECT_EQ(As<MemberReference>(items[3]).idRef, 2);
    EXPECT_EQ(As<BinaryObjectString>(items[4]), (BinaryObjectString{5, "c"}));
}

// One null has its own record, runs of 2 to 255 use the form with a one-byte count, and longer
// runs the form with a wider count. The cases sit on both sides of each boundary.
TEST(Writer, NullRunsFoldOnlyInSingleDimensionalArrays) {
    struct Case {
        std::size_t nulls;
        std::size_t recordIndex; // of the expected record kind in Record::Body
    };
    // The expected kind is given as a variant index, taken from a default record of that kind so
    // it does not depend on the order of the alternatives.
    const Case cases[] = {
        {1, Record::Body(ObjectNull{}).index()},
        {2, Record::Body(ObjectNullMultiple256{}).index()},
        {255, Record::Body(ObjectNullMultiple256{}).index()},
        {256, Record::Body(ObjectNullMultiple{}).index()},
        {70000, Record::Body(ObjectNullMultiple{}).index()},
    };
    for (const Case& c : cases) {
        ObjectGraph graph;
        // Default-constructed Values are null, so this is a run of the wanted length.
        std::vector<Value> items(c.nulls);
        // A closing string ends the run, so the folded array must hold exactly two records: the
        // run and the string.
        items.push_back(graph.Add(std::string("end")));
        graph.SetRoot(graph.Add(Single(TypeSpec::String(), std::move(items))));
        const auto records = Written(graph);
        const auto& written = As<ArraySingleString>(records[1]).items;
        ASSERT_EQ(written.size(), 2u) << c.nulls;
        EXPECT_EQ(written[0].body.index(), c.recordIndex) << c.nulls;
    }

    // Rectangular and jagged arrays write one ObjectNull per null item.
    ObjectGraph graph;
    // Four null items for lengths 2 and 2; unfolded, they must come back as four records.
    const NodeRef rect = graph.Add(ArrayObject{
        ArrayObject::Kind::Rectangular, TypeSpec::Object(), {2, 2}, {0, 0}, std::vector<Value>(4)});
    const NodeRef jagged = graph.Add(ArrayObject{
        ArrayObject::Kind::Jagged, TypeSpec::ObjectArray(), {3}, {0}, {Value(), Value(), Value()}});
    // The holder makes both arrays reachable from one root. Its members are declared with array
    // types, so the arrays are written as records of their own after it.
    const auto holder = Layout("Holder", {{"rect", TypeSpec::SystemClass("System.Object[,]")},
                                          {"jagged", TypeSpec::SystemClass("System.Object[][]")}});
    graph.SetRoot(graph.Add(ClassObject{holder, {rect, jagged}, false}));
    const auto records = Written(graph);
    // The header, library and holder come first, which puts the arrays at 3 and 4 in member order.
    const auto& rectItems = As<BinaryArray>(records[3]).items;
    const auto& jaggedItems = As<BinaryArray>(records[4]).items;
    EXPECT_EQ(rectItems, std::vector<Record>(4, Record{ObjectNull{}}));
    EXPECT_EQ(jaggedItems, std::vector<Record>(3, Record{ObjectNull{}}));
}

// The declared member type decides: a Point in a member declared as Point is written in place,
// while a Point in a member declared as Object is boxed and written as an object of its own.
// Inline values draw from the same id counter with the sign turned: holder 1, library 2, a is -3,
// b is -4, boxed is 5.
TEST(Writer, ValueTypesAreInlineWithNegativeIdsUnlessBoxed) {
    ObjectGraph graph;
    const auto point = Layout("Point", {{"x", TypeSpec::Of(PrimitiveType::Int32)}});
    const auto holder = Layout("Holder", {{"a", TypeSpec::Class("Point", kLib)},
                                          {"b", TypeSpec::Class("Point", kLib)},
                                          {"boxed", TypeSpec::Object()}});
    const NodeRef a = graph.Add(ClassObject{point, {Primitive(std::int32_t{1})}, true});
    const NodeRef b = graph.Add(ClassObject{point, {Primitive(std::int32_t{2})}, true});
    const NodeRef boxed = graph.Add(ClassObject{point, {Primitive(std::int32_t{3})}, true});
    graph.SetRoot(graph.Add(ClassObject{holder, {a, b, boxed}, false}));

    const auto records = Written(graph);
    ASSERT_EQ(records.size(), 5u); // header, library, holder, boxed point, end
    EXPECT_EQ(As<BinaryLibrary>(records[1]), (BinaryLibrary{2, kLib}));
    const auto& root = As<ClassWithMembersAndTypes>(records[2]);
    EXPECT_EQ(root.classInfo.objectId, 1);
    ASSERT_EQ(root.values.size(), 3u);
    const auto& first = As<ClassWithMembersAndTypes>(root.values[0]);
    EXPECT_EQ(first.classInfo.objectId, -3);
    EXPECT_EQ(first.values, std::vector<Record>{Record{MemberPrimitiveUnTyped{std::int32_t{1}}}});
    // The layout was written in full with the first point, so the second names that record's id as
    // its metadata instead of repeating the members.
    const auto& second = As<ClassWithId>(root.values[1]);
    EXPECT_EQ(second.objectId, -4);
    EXPECT_EQ(second.metadataId, -3);
    EXPECT_EQ(As<MemberReference>(root.values[2]).idRef, 5);
    const auto& third = As<ClassWithId>(records[3]);
    EXPECT_EQ(third.objectId, 5);
    // The boxed point also borrows the layout from the inline one, so a metadata id may be
    // negative even where the object's own id is positive.
    EXPECT_EQ(third.metadataId, -3);

    // Reading back keeps the distinction: inline ones are values, the boxed one is not.
    auto back = Reader().Read(Writer::Write(graph));
    ASSERT_TRUE(back.Ok());
    const ClassObject* holderBack = back.Value().ClassAt(back.Value().Root());
    EXPECT_TRUE(back.Value().ClassAt(holderBack->members[0])->valueType);
    EXPECT_FALSE(back.Value().ClassAt(holderBack->members[2])->valueType);
}

// Root takes id 1 and its members' libraries 2, 3 and 4, since libraries share the counter with
// objects. Branch and Far are queued while Root is written; Leaf is found when Branch is written,
// so it comes after Far.
TEST(Writer, ObjectsFollowBreadthFirstAndLibrariesPrecedeFirstUse) {
    ObjectGraph graph;
    const std::string other = "Other, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::string third = "Third, Version=3.0.0.0, Culture=neutral, PublicKeyToken=null";
    const auto leaf = Layout("Leaf", {});
    const auto branch = Layout("Branch", {{"leaf", TypeSpec::Class("Leaf", kLib)}});
    const auto far = Layout("Far", {}, third);
    const auto root = Layout("Root", {{"branch", TypeSpec::Class("Branch", kLib)},
                                      {"absent", TypeSpec::Class("Missing", other)},
                                      {"far", TypeSpec::Class("Far", third)}});
    // Nodes are added from the leaf up, the reverse of the order expected in the stream, so ids
    // cannot simply follow the order of Add.
    const NodeRef leafNode = graph.Add(ClassObject{leaf, {}, false});
    const NodeRef branchNode = graph.Add(ClassObject{branch, {leafNode}, false});
    const NodeRef farNode = graph.Add(ClassObject{far, {}, false});
    graph.SetRoot(graph.Add(ClassObject{root, {branchNode, Value(), farNode}, false}));

    const auto records = Written(graph);
    // A null member still announces its declared type's library.
    ASSERT_EQ(records.size(), 9u);
    EXPECT_EQ(As<BinaryLibrary>(records[1]), (BinaryLibrary{2, kLib}));
    EXPECT_EQ(As<BinaryLibrary>(records[2]), (BinaryLibrary{3, other}));
    EXPECT_EQ(As<BinaryLibrary>(records[3]), (BinaryLibrary{4, third}));
    EXPECT_EQ(As<ClassWithMembersAndTypes>(records[4]).classInfo.name, "Root");
    EXPECT_EQ(As<ClassWithMembersAndTypes>(records[5]).classInfo.objectId, 5); // Branch
    EXPECT_EQ(As<ClassWithMembersAndTypes>(records[6]).classInfo.objectId, 6); // Far, queued before Leaf
    // Far's library was already announced for Root's member type, so its id is reused and no
    // second library record appears.
    EXPECT_EQ(As<ClassWithMembersAndTypes>(records[6]).libraryId, 4);
    EXPECT_EQ(As<ClassWithMembersAndTypes>(records[7]).classInfo.objectId, 7); // Leaf
}

// Items of an Object array have no declared type, so each value must carry its own type through
// the stream to come back as the same kind of Primitive.
TEST(Writer, EveryPrimitiveSurvivesAsATypedObjectItem) {
    float quietNan;
    // A NaN with extra bits set, to show that the whole bit pattern is kept and not replaced by a
    // default NaN.
    const std::uint32_t nanBits = 0x7FC01234;
    std::memcpy(&quietNan, &nanBits, sizeof quietNan);
    // The explicit types choose the Primitive alternative. The values sit where a wrong width or
    // sign would show: 4000000000 does not fit a signed 32-bit integer, the two characters take
    // two and three bytes in UTF-8, and the decimal must keep its trailing zero.
    const std::vector<Primitive> values = {
        true,
        std::uint8_t{200},
        char16_t{u'\u00e9'},
        char16_t{u'\u20ac'},
        Decimal{"-0.0050"},
        -1.5,
        std::int16_t{-2},
        std::int32_t{-3},
        std::int64_t{-4},
        std::int8_t{-5},
        quietNan,
        TimeSpan{-36000000000},
        DateTime{(1ULL << 62) | 637134336000000000ULL},
        std::uint16_t{65535},
        std::uint32_t{4000000000u},
        std::uint64_t{18000000000000000000ull},
    };
    ObjectGraph graph;
    graph.SetRoot(graph.Add(Single(TypeSpec::Object(), std::vector<Value>(values.begin(), values.end()))));
    const std::vector<std::uint8_t> bytes = Writer::Write(graph);
    auto back = Reader().Read(bytes);
    ASSERT_TRUE(back.Ok()) << back.Failure().message;
    const ArrayObject* array = back.Value().ArrayAt(back.Value().Root());
    ASSERT_EQ(array->items.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Primitive* read = array->items[i].AsPrimitive();
        ASSERT_NE(read, nullptr) << i;
        // NaN compares unequal to itself, so the float's bits are compared instead. Get returns
        // null for the other types, which fall through to the plain comparison.
        if (const float* f = read->Get<float>(); f != nullptr && std::isnan(*f)) {
            std::uint32_t bits;
            std::memcpy(&bits, f, sizeof bits);
            EXPECT_EQ(bits, nanBits);
        } else {
            EXPECT_EQ(*read, values[i]) << i;
        }
    }
    // Writing the decoded graph again must give the same bytes, which also covers anything the
    // value comparison might treat as equal.
    EXPECT_EQ(Writer::Write(back.Value()), bytes);
}

// Each case has to raise std::invalid_argument; another exception, or none, fails it.
TEST(Writer, RefusesMalformedGraphs) {
    const auto point = Layout("Point", {{"x", TypeSpec::Of(PrimitiveType::Int32)}});
    const auto loop = Layout("Loop", {{"self", TypeSpec::Class("Loop", kLib)}});
    struct Case {
        const char* name;
        // std::function rather than a function pointer, because some builders capture the layouts
        // above by reference.
        std::function<void(ObjectGraph&)> build;
    };
    const Case cases[] = {
        {"root outside the graph", [](ObjectGraph& g) { g.SetRoot(NodeRef{3}); }},
        {"too few values",
         [&](ObjectGraph& g) {
             // The layout declares one member, but the object brings no values.
             g.SetRoot(g.Add(ClassObject{point, {}, false}));
         }},
        {"wrong primitive type",
         [&](ObjectGraph& g) {
             // The member is declared Int32 and gets a float.
             g.SetRoot(g.Add(ClassObject{point, {Primitive(1.0f)}, false}));
         }},
        {"null in a primitive member",
         [&](ObjectGraph& g) {
             // A primitive member is written as bare bytes with no record around it, so there is
             // no way to express a null.
             g.SetRoot(g.Add(ClassObject{point, {Value()}, false}));
         }},
        {"dangling reference",
         [&](ObjectGraph& g) { g.SetRoot(g.Add(Single(TypeSpec::Object(), {NodeRef{42}}))); }},
        {"value type inside itself",
         [&](ObjectGraph& g) {
             // The node must exist before it can be referred to, so it is added without members
             // and then given itself as its member. Written inline, such a value would never end.
             const NodeRef self = g.Add(ClassObject{loop, {}, true});
             std::get<ClassObject>(g[self]).members = {self};
             g.SetRoot(g.Add(Single(TypeSpec::Class("Loop", kLib), {self})));
         }},
        {"items not matching the lengths",
         [](ObjectGraph& g) {
             // Lengths 2 and 2 call for four items, and none are given.
             g.SetRoot(
                 g.Add(ArrayObject{ArrayObject::Kind::Rectangular, TypeSpec::Object(), {2, 2}, {0, 0}, {}}));
         }},
        {"class type without a library",
         [](ObjectGraph& g) { g.SetRoot(g.Add(Single(TypeSpec::Class("Orphan", ""), {}))); }},
    };
    for (const Case& c : cases) {
        // A new graph for each case, so node numbers start afresh and no earlier node can satisfy
        // a reference meant to dangle.
        ObjectGraph graph;
        c.build(graph);
        EXPECT_THROW(Writer::Write(graph), std::invalid_argument) << c.name;
    }
}

} // namespace
