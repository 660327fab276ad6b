/*
 * Pins down the byte format of SaveFileCodec: what it writes, what it reads back and what it
 * refuses. Some tests encode a GameData and decode the bytes again; some look at the object graph
 * between the two, through ToGraph or the plain nrbf reader; others damage a graph or the bytes
 * and check how decoding copes. ClassOf, IndexOf, MemberOf and ArrayOf find the way through a
 * graph, for reading and for editing. SmallSave and FreeRideSave supply the two starting states,
 * and a committed file holds the bytes that SmallSave must encode to.
 */
#include "SaveFixtures.h"
#include "tests/nrbf/Samples.h"

#include "game/profile/SaveFileCodec.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>

namespace furrow::testing {
namespace {

using furrow::testing::FreeRideSave;
using furrow::testing::ReadFile;
using furrow::testing::SmallSave;
using nrbf::ArrayObject;
using nrbf::ClassLayout;
using nrbf::ClassObject;
using nrbf::ObjectGraph;
using nrbf::PrimitiveType;
using nrbf::TypeSpec;
using nrbf::Value;

const std::string kLib(SaveFileCodec::kLibrary);
const std::filesystem::path kGolden =
    std::filesystem::path(FURROW_SOURCE_DIR) / "tests/savefile/fixtures/small_save.dat";

// Throws on a null or other kind of value, so a wrong path in a test ends with an exception
// instead of a null dereference.
const ClassObject& ClassOf(const ObjectGraph& graph, const Value& value) {
    const ClassObject* object = graph.ClassAt(value);
    if (object == nullptr) throw std::logic_error("not a class instance");
    return *object;
}

// The position in the layout is also the position in an instance's members, which is what the
// callers use it for. An unknown name throws with that name as the message.
std::size_t IndexOf(const ClassLayout& layout, const std::string& member) {
    for (std::size_t i = 0; i < layout.members.size(); ++i)
        if (layout.members[i].name == member) return i;
    throw std::out_of_range(member);
}

// Returns a reference into the graph, so assigning to it edits the graph itself. The value must
// refer to a node: AsNode is dereferenced unchecked, while std::get throws if that node is not a
// class instance.
Value& MemberOf(ObjectGraph& graph, const Value& object, const std::string& member) {
    auto& instance = std::get<ClassObject>(graph[*object.AsNode()]);
    return instance.members[IndexOf(*instance.layout, member)];
}

ArrayObject& ArrayOf(ObjectGraph& graph, const Value& value) {
    return std::get<ArrayObject>(graph[*value.AsNode()]);
}

TEST(SaveFileCodec, SmallSaveMatchesTheCommittedBytes) {
    const std::vector<std::uint8_t> bytes = SaveFileCodec::Encode(SmallSave());
    // With the variable set, the fixture in the source tree is overwritten and the test skips, so
    // a regenerating run does not count as a passed comparison.
    if (std::getenv("FURROW_REGENERATE_FIXTURES") != nullptr) {
        std::ofstream(kGolden, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        GTEST_SKIP() << "rewrote " << kGolden;
    }
    const std::vector<std::uint8_t> golden = ReadFile(kGolden);
    ASSERT_FALSE(golden.empty()) << kGolden;
    EXPECT_EQ(bytes, golden)
        << "the save layout changed; if on purpose, rerun with FURROW_REGENERATE_FIXTURES=1";

    // Decodes the committed bytes, not the fresh ones, so the reader is held to the stored format
    // as well.
    auto decoded = SaveFileCodec::Decode(golden);
    ASSERT_TRUE(decoded.Ok()) << decoded.Failure().message;
    EXPECT_EQ(decoded.Value(), SmallSave());
}

TEST(SaveFileCodec, FreeRideSaveRoundTrips) {
    const GameData original = FreeRideSave();
    const std::vector<std::uint8_t> bytes = SaveFileCodec::Encode(original);
    auto decoded = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.Failure().message;
    EXPECT_EQ(decoded.Value(), original);
    // Encoding the decoded data again must give the same bytes, which also catches differences
    // that comparing the two GameData objects would not show.
    EXPECT_EQ(SaveFileCodec::Encode(decoded.Value()), bytes);

    // The fields no save fills still come back as they were written.
    GameData odd = original;
    odd.missionLevel = 9;
    odd.kuhnLevelFilling = 0.5f;
    odd.milkTruckFull = true;
    odd.fogOfWar = std::vector<std::uint8_t>{0, 255, 7};
    // Clearing keeps the capacity of 4 and counts as one more change, so the version goes from 4
    // for the four added fields to 5. Both must survive though the list is empty.
    odd.fields->Clear();
    odd.cutGrassPositions.reset();
    auto back = SaveFileCodec::Decode(SaveFileCodec::Encode(odd));
    ASSERT_TRUE(back.Ok()) << back.Failure().message;
    EXPECT_EQ(back.Value(), odd);
    EXPECT_EQ(back.Value().fields->Capacity(), 4);
    EXPECT_EQ(back.Value().fields->Version(), 5);
}

// The classes and members of the file, as the save format defines them.
TEST(SaveFileCodec, ClassesAndMembersFollowTheSaveFormat) {
    const TypeSpec i32 = TypeSpec::Of(PrimitiveType::Int32);
    const TypeSpec f32 = TypeSpec::Of(PrimitiveType::Single);
    const TypeSpec boolean = TypeSpec::Of(PrimitiveType::Boolean);
    auto cls = [](const char* name) { return TypeSpec::Class(name, kLib); };
    // A list is a system class: the game library appears only inside the type argument of its
    // name.
    auto list = [](const char* item) {
        return TypeSpec::SystemClass(std::string("System.Collections.Generic.List`1[[") + item + ", " + kLib +
                                     "]]");
    };
    using Members = std::vector<ClassLayout::Member>;
    // Order counts as much as name and type, since the vectors are compared element by element.
    // There are 47 members, with fields at index 37 and fogOfWar last at 46, the numbers used in
    // later tests.
    const Members gameData = {
        {"currentCar", i32},
        {"playerLevel", i32},
        {"missionLevel", i32},
        {"highestLevel", i32},
        {"steeringType", i32},
        {"tutorialCompleted", i32},
        {"tutorialCompletedLogging", i32},
        {"tutorialCompletedTow", i32},
        {"menuSteeringChoose", i32},
        {"seeds", i32},
        {"maxSeeds", i32},
        {"fertilizer", i32},
        {"maxFertilizer", i32},
        {"kuhnState", i32},
        {"kuhnLevelFilling", f32},
        {"kuhnFeedCount", i32},
        {"kuhnHayCount", i32},
        {"kuhnCount", i32},
        {"full", boolean},
        {"filling", boolean},
        {"feederFull", boolean},
        {"feederLevelFilling", f32},
        {"feederFilling", boolean},
        {"milkStationFull", boolean},
        {"milkStationLevelFilling", f32},
        {"milkStationFilling", boolean},
        {"milkTruckFull", boolean},
        {"milkTruckLevelFilling", f32},
        {"paddockPigsCount", i32},
        {"paddockHayCount", i32},
        {"feedersFillingLevel", f32},
        {"waterPricepFilling", f32},
        {"pricepFeedCount", i32},
        {"pricepPigsCount", i32},
        {"waterTanksFillingLevel", f32},
        {"cars", cls("PlayerCar[]")},
        {"trailers", cls("PlayerTrailer[]")},
        {"fields", list("FieldInformation")},
        {"carPositions", cls("Vector3Serializer[]")},
        {"carRotations", cls("QuaternionSerializer[]")},
        {"hayPositions", list("Vector3Serializer")},
        {"hayRotations", list("QuaternionSerializer")},
        {"cutGrassPositions", list("Vector3Serializer")},
        {"cutGrassRotations", list("QuaternionSerializer")},
        {"feedPositions", list("Vector3Serializer")},
        {"feedRotations", list("QuaternionSerializer")},
        {"fogOfWar", TypeSpec::PrimitiveArray(PrimitiveType::Byte)},
    };
    const Members playerCar = {
        {"type", cls("CarType")}, {"engineUpgrade", i32}, {"brakeUpgrade", i32}, {"steerUpgrade", i32},
        {"tankVolume", f32},      {"MAXTANKVOLUME", f32}, {"durability", f32},   {"MAXDURABILITY", f32},
        {"_capacity", i32},       {"_maxCapacity", i32},  {"price", i32},        {"bought", boolean},
        {"current", boolean},
    };
    const Members playerTrailer = {
        {"type", cls("TraktorInstrumentType")},
        {"price", i32},
        {"bought", boolean},
        {"current", boolean},
        {"_capacity", i32},
        {"_maxCapacity", i32},
    };
    const Members fieldInformation = {
        {"fieldName", TypeSpec::String()},
        {"type", cls("Agriculture")},
        {"cells", cls("FieldCellInformation[,]")},
        {"bought", boolean},
        {"cutCells", i32},
        {"grownCells", i32},
        {"harvestedCells", i32},
        {"tuks", i32},
        {"CellsForTukemaker", i32},
        {"HarvestedByTukemaker", i32},
        {"cellStep", f32},
    };
    const Members cell = {
        {"state", cls("FieldState")}, {"agriculture", cls("Agriculture")}, {"cellScaleY", f32}};
    const Members vector3 = {{"x", f32}, {"y", f32}, {"z", f32}};
    const Members quaternion = {{"x", f32}, {"y", f32}, {"z", f32}, {"w", f32}};
    // Enums are stored as small value records with one integer, so a member such as PlayerCar.type
    // refers to another class instance and not to a bare int.
    const Members enumeration = {{"value__", i32}};
    // The flag is the expected valueType: true for the structs and enums, false for the classes.
    const std::map<std::string, std::pair<Members, bool>> expected = {
        {"GameData", {gameData, false}},
        {"PlayerCar", {playerCar, false}},
        {"PlayerTrailer", {playerTrailer, false}},
        {"FieldInformation", {fieldInformation, false}},
        {"FieldCellInformation", {cell, false}},
        {"Vector3Serializer", {vector3, true}},
        {"QuaternionSerializer", {quaternion, true}},
        {"CarType", {enumeration, true}},
        {"TraktorInstrumentType", {enumeration, true}},
        {"FieldState", {enumeration, true}},
        {"Agriculture", {enumeration, true}},
    };

    // Reads the bytes with the general reader, so the codec's own layout checks play no part in
    // the result.
    auto graph = nrbf::Reader().Read(SaveFileCodec::Encode(FreeRideSave()));
    ASSERT_TRUE(graph.Ok()) << graph.Failure().message;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < graph.Value().Size(); ++i) {
        const auto* object =
            std::get_if<ClassObject>(&graph.Value()[nrbf::NodeRef{static_cast<std::uint32_t>(i)}]);
        // Lists carry no library of their own, being system classes, and are passed over along
        // with strings and arrays.
        if (object == nullptr || object->layout->library.empty()) continue;
        const auto want = expected.find(object->layout->name);
        ASSERT_NE(want, expected.end()) << object->layout->name;
        EXPECT_EQ(object->layout->library, kLib);
        EXPECT_EQ(object->layout->members, want->second.first) << object->layout->name;
        EXPECT_EQ(object->valueType, want->second.second) << object->layout->name;
        seen.insert(object->layout->name);
    }
    // Only names from the expected map get into seen, so equal sizes mean each class turned up at
    // least once. FreeRideSave must therefore hold an instance of each.
    EXPECT_EQ(seen.size(), expected.size());
}

TEST(SaveFileCodec, ListsKeepCapacityVersionAndUnusedSlots) {
    const ObjectGraph graph = SaveFileCodec::ToGraph(FreeRideSave());
    const ClassObject& root = ClassOf(graph, graph.Root());

    // Five bales: capacity 8, the three spare slots are zeroed value records.
    const ClassObject& hay = ClassOf(graph, root.members[IndexOf(*root.layout, "hayPositions")]);
    // The list's members are _items, _size and _version, in that order. Capacity starts at 4 and
    // doubles at the fifth item, giving 8 slots, while size and version both read 5 after five
    // additions.
    const ArrayObject* items = graph.ArrayAt(hay.members[0]);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 8u);
    EXPECT_EQ(*hay.members[1].AsPrimitive(), nrbf::Primitive(std::int32_t{5}));
    EXPECT_EQ(*hay.members[2].AsPrimitive(), nrbf::Primitive(std::int32_t{5}));
    const ClassObject& spare = ClassOf(graph, items->items[7]);
    EXPECT_TRUE(spare.valueType);
    EXPECT_EQ(spare.members, std::vector<Value>(3, nrbf::Primitive(0.0f)));

    // Four fields fill a capacity of four exactly; one field leaves three null slots.
    GameData one = SmallSave();
    const ObjectGraph small = SaveFileCodec::ToGraph(one);
    const ClassObject& fields = ClassOf(small, ClassOf(small, small.Root()).members[37]);
    const ArrayObject* fieldItems = small.ArrayAt(fields.members[0]);
    ASSERT_EQ(fieldItems->items.size(), 4u);
    // Field slots hold references, so spare ones are null; the bale positions above are value
    // records, so spare ones are written out as zeros.
    EXPECT_TRUE(fieldItems->items[1].IsNull() && fieldItems->items[2].IsNull() &&
                fieldItems->items[3].IsNull());

    // No objects of a kind: both lists are empty references.
    EXPECT_TRUE(ClassOf(small, small.Root()).members[IndexOf(*root.layout, "cutGrassPositions")].IsNull());
}

TEST(SaveFileCodec, ForeignGraphsAreRejectedWithThePath) {
    struct Case {
        const char* name;
        std::function<void(ObjectGraph&, const Value& root)> damage;
        std::string error;
    };
    // Instances hold their layout by pointer and may share it, so the edit goes to a copy that
    // only this instance gets. The edit receives the instance too, as members and layout must stay
    // equally long.
    auto relayout = [](ObjectGraph& graph, const Value& object, auto edit) {
        auto& instance = std::get<ClassObject>(graph[*object.AsNode()]);
        auto layout = std::make_shared<ClassLayout>(*instance.layout);
        edit(*layout, instance);
        instance.layout = layout;
    };
    auto firstCar = [](ObjectGraph& g, const Value& root) {
        return ArrayOf(g, MemberOf(g, root, "cars")).items[0];
    };
    auto firstField = [](ObjectGraph& g, const Value& root) {
        return ArrayOf(g, MemberOf(g, MemberOf(g, root, "fields"), "_items")).items[0];
    };
    const std::vector<Case> cases = {
        {"another root class",
         [&](ObjectGraph& g, const Value& root) {
             relayout(g, root, [](ClassLayout& l, ClassObject&) { l.name = "TestData.GameData"; });
         },
         "GameData is a \"TestData.GameData\" of"},
        {"renamed member",
         [&](ObjectGraph& g, const Value& root) {
             relayout(g, root, [](ClassLayout& l, ClassObject&) { l.members[2].name = "missionLvl"; });
         },
         "GameData member 2 is \"missionLvl\" (Int32), expected \"missionLevel\" (Int32)"},
        {"member of another type",
         [&](ObjectGraph& g, const Value& root) {
             // The value changes along with the type, so that the layout is the only thing wrong.
             relayout(g, root, [](ClassLayout& l, ClassObject& o) {
                 l.members[1].type = TypeSpec::Of(PrimitiveType::Int64);
                 o.members[1] = nrbf::Primitive(std::int64_t{1});
             });
         },
         "GameData member 1 is \"playerLevel\" (Int64), expected \"playerLevel\" (Int32)"},
        {"member missing",
         [&](ObjectGraph& g, const Value& root) {
             // Dropped from both sides, leaving 46 members, so the check runs out at index 46.
             relayout(g, root, [](ClassLayout& l, ClassObject& o) {
                 l.members.pop_back();
                 o.members.pop_back();
             });
         },
         "member 46 is the end, expected \"fogOfWar\" (Byte[])"},
        {"enum value out of range",
         [&](ObjectGraph& g, const Value& root) {
             std::get<ClassObject>(g[*MemberOf(g, firstCar(g, root), "type").AsNode()]).members[0] =
                 nrbf::Primitive(std::int32_t{9});
         },
         "GameData.cars[0].type 9 is not a CarType"},
        {"enum value of the wrong primitive",
         [&](ObjectGraph& g, const Value& root) {
             // The layout still says Int32 here, so the mismatch is between the value and its own
             // declaration.
             std::get<ClassObject>(g[*MemberOf(g, firstCar(g, root), "type").AsNode()]).members[0] =
                 nrbf::Primitive(1.0f);
         },
         "GameData.cars[0].type.value__ is not a primitive of its declared type"},
        {"null vehicle",
         [&](ObjectGraph& g, const Value& root) { ArrayOf(g, MemberOf(g, root, "cars")).items[0] = Value(); },
         "GameData.cars[0] is null"},
        {"one object in two places",
         [&](ObjectGraph& g, const Value& root) {
             ArrayObject& cells = ArrayOf(g, MemberOf(g, firstField(g, root), "cells"));
             // The cells form 2 rows of 3, stored row by row: item 4 is 1 * 3 + 1, reported as
             // [1,1]. Item 0 is now reached from two places.
             cells.items[4] = cells.items[0];
         },
         "GameData.fields._items[0].cells[1,1] is an object already used elsewhere"},
        {"cells of the wrong shape",
         [&](ObjectGraph& g, const Value& root) {
             ArrayObject& cells = ArrayOf(g, MemberOf(g, firstField(g, root), "cells"));
             // Keeps the six cells but describes them as a flat array, so only the shape is wrong.
             cells.kind = ArrayObject::Kind::Single;
             cells.lengths = {6};
             cells.lowerBounds = {0};
         },
         "GameData.fields._items[0].cells has the wrong array shape"},
        {"list size beyond its array",
         [&](ObjectGraph& g, const Value& root) {
             MemberOf(g, MemberOf(g, root, "fields"), "_size") = nrbf::Primitive(std::int32_t{9});
         },
         "GameData.fields._items holds 4 slots for 9 items"},
        {"unused list slot in use",
         [&](ObjectGraph& g, const Value& root) {
             ArrayObject& items = ArrayOf(g, MemberOf(g, MemberOf(g, root, "fields"), "_items"));
             items.items[1] = g.Add(std::string("stray"));
         },
         "GameData.fields._items[1] is an unused slot that is not null"},
        {"value record by reference",
         [&](ObjectGraph& g, const Value& root) {
             std::get<ClassObject>(g[*ArrayOf(g, MemberOf(g, root, "carPositions")).items[0].AsNode()])
                 .valueType = false;
         },
         "GameData.carPositions[0] Vector3Serializer must be written in place"},
        {"field without a name",
         [&](ObjectGraph& g, const Value& root) { MemberOf(g, firstField(g, root), "fieldName") = Value(); },
         "GameData.fields._items[0].fieldName is null, expected a string"},
        {"cell of another class",
         [&](ObjectGraph& g, const Value& root) {
             // Puts a list where a cell belongs. The expected text stops inside the class name, as
             // a partial match is enough.
             ArrayOf(g, MemberOf(g, firstField(g, root), "cells")).items[4] =
                 MemberOf(g, root, "hayPositions");
         },
         "GameData.fields._items[0].cells[1,1] is a \"System.Collections.Generic.List`1[[Vector3Serializer"},
    };
    for (const Case& c : cases) {
        // A fresh graph for each case keeps one damage from hiding the next.
        ObjectGraph graph = SaveFileCodec::ToGraph(SmallSave());
        c.damage(graph, graph.Root());
        auto decoded = SaveFileCodec::FromGraph(graph);
        ASSERT_FALSE(decoded.Ok()) << c.name;
        EXPECT_NE(decoded.Failure().message.find(c.error), std::string::npos)
            << c.name << ": got \"" << decoded.Failure().message << "\"";
    }
}

TEST(SaveFileCodec, AnotherProgramsGameDataIsNotASave) {
    const auto sample = SampleDir() / "tvarney_game_data.dat";
    if (!std::filesystem::exists(sample)) GTEST_SKIP() << "no sample at " << sample;
    auto decoded = SaveFileCodec::Decode(ReadFile(sample));
    ASSERT_FALSE(decoded.Ok());
    // The class shares the name GameData but has the TestData prefix, so the refusal must come
    // from the root class name, as in the first case of the table above.
    EXPECT_NE(decoded.Failure().message.find("is a \"TestData.GameData\""), std::string::npos)
        << decoded.Failure().message;
}

TEST(SaveFileCodec, EveryTruncationOfASaveIsRejected) {
    const std::vector<std::uint8_t> bytes = SaveFileCodec::Encode(SmallSave());
    // Covers each cut from no bytes at all to one byte short of the whole save.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        auto decoded = SaveFileCodec::Decode(std::span(bytes).first(length));
        ASSERT_FALSE(decoded.Ok()) << "cut at " << length;
        EXPECT_TRUE(decoded.Failure().message.starts_with("save file: ")) << decoded.Failure().message;
    }
}

TEST(SaveFileCodec, FlippedBytesAreRejectedOrDecodeToAStableSave) {
    const std::vector<std::uint8_t> bytes = SaveFileCodec::Encode(FreeRideSave());
    // The fixed seed gives the same generator output on each run, so a failing round can be
    // repeated. The distribution's mapping may still differ between standard libraries.
    std::mt19937 random(77);
    std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
    int accepted = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> damaged = bytes;
        // Rounds take turns at one, two and three overwrites; a new byte may equal the old one or
        // hit the same place twice.
        for (int i = 0; i <= round % 3; ++i)
            damaged[position(random)] = static_cast<std::uint8_t>(random());
        auto decoded = SaveFileCodec::Decode(damaged);
        if (!decoded.Ok()) continue;
        ++accepted;
        // Damaged bytes may decode to other values than the original, so the check is that a
        // second pass changes nothing. Bytes are compared instead of GameData because a damaged
        // float may be NaN, which is not equal to itself.
        const std::vector<std::uint8_t> once = SaveFileCodec::Encode(decoded.Value());
        auto again = SaveFileCodec::Decode(once);
        ASSERT_TRUE(again.Ok()) << again.Failure().message;
        EXPECT_EQ(SaveFileCodec::Encode(again.Value()), once);
    }
    // Without an accepted round the stability checks above would never have run.
    EXPECT_GT(accepted, 0); // most of a save is float and int values
}

} // namespace
} // namespace furrow::testing
