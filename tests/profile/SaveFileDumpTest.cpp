/*
 * Checks the JSON that SaveFileDump makes of a save graph: names, order, nesting and shared nodes.
 * One test encodes a GameData through SaveFileCodec; the other builds a graph by hand, so that two
 * members point at the same node.
 */
#include "game/profile/SaveFileDump.h"
#include "game/profile/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <memory>

namespace furrow::testing {
namespace {

using nlohmann::ordered_json;

TEST(SaveFileDump, NamesEveryMemberInFileOrder) {
    GameData data;
    data.cars.emplace(1, PlayerCar(CarType::Harvester, 10, true, 55.5f, 0.1f, 1000));
    data.trailers.emplace();
    data.fields.emplace();
    FieldInformation field;
    field.fieldName = "North";
    field.cells = FieldCellGrid(2, 3);
    // Changes the far corner of a grid that is not square, so swapped rows and columns would show:
    // the dump must have 2 rows of 3, with the change at [1][2].
    field.cells->At(1, 2).state = FieldState::ReadyToCutting;
    data.fields->Add(field);
    data.hayPositions.emplace();
    data.hayPositions->Add({1, 2, 3});
    data.hayRotations.emplace();
    data.hayRotations->Add({0, 0, 0, 1});

    const ordered_json dump = SaveFileDump::ToJson(SaveFileCodec::ToGraph(data));

    EXPECT_EQ(dump["$type"], "GameData");
    std::vector<std::string> members;
    for (auto& [key, value] : dump.items())
        members.push_back(key);
    // The ordered JSON type keeps insertion order, so indices can be checked. The 48 keys include
    // "$type" at index 0, which leaves 47 members, starting with currentCar at index 1.
    ASSERT_EQ(members.size(), 48u);
    EXPECT_EQ(members[1], "currentCar");
    EXPECT_EQ(members[7], "tutorialCompletedLogging");
    EXPECT_EQ(members[47], "fogOfWar");
    EXPECT_TRUE(dump["fogOfWar"].is_null());
    EXPECT_TRUE(dump["carPositions"].is_null());

    const ordered_json& car = dump["cars"][0];
    EXPECT_EQ(car["$type"], "PlayerCar");
    EXPECT_EQ(car["type"]["value__"], 1);
    EXPECT_EQ(car["MAXTANKVOLUME"], 100);
    EXPECT_EQ(car["_maxCapacity"], 1000);
    // Searched in the text because a float 0.1 widened to double would print as
    // 0.10000000149011612.
    EXPECT_NE(dump.dump().find("\"durability\":0.1,"), std::string::npos) << "floats read as written";

    EXPECT_EQ(dump["hayPositions"]["_size"], 1);
    EXPECT_EQ(dump["hayPositions"]["_items"][0]["z"], 3);
    const ordered_json& cells = dump["fields"]["_items"][0]["cells"];
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[1].size(), 3u);
    EXPECT_EQ(cells[1][2]["state"]["value__"], 1);
    EXPECT_EQ(dump["fields"]["_items"][0]["fieldName"], "North");
}

TEST(SaveFileDump, AnObjectMetAgainIsAReference) {
    nrbf::ObjectGraph graph;
    auto layout = std::make_shared<nrbf::ClassLayout>();
    layout->name = "Pair";
    layout->library = "Furrow";
    layout->members = {{"first", nrbf::TypeSpec::String()}, {"second", nrbf::TypeSpec::String()}};
    // Added once and referred to twice; adding the string twice would make two nodes and no
    // reference.
    const nrbf::NodeRef text = graph.Add(std::string("shared"));
    nrbf::ClassObject pair{layout, {nrbf::Value(text), nrbf::Value(text)}};
    graph.SetRoot(graph.Add(std::move(pair)));

    const ordered_json dump = SaveFileDump::ToJson(graph);

    EXPECT_EQ(dump["first"], "shared");
    // The first use prints the text, the second just the index of its node.
    EXPECT_EQ(dump["second"], (ordered_json{{"$ref", text.index}}));
}

} // namespace
} // namespace furrow::testing
