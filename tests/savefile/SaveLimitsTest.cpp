/*
 * Checks that the save limits fit together: what the game may write can be read back, and what
 * could not be read is refused before it replaces a file. The tests start from a save filled to
 * its caps, or from a smaller fixture, push it over one limit, and look at the result and the
 * error text. Some go through SaveFile::Write, while others put bytes on disk directly to present
 * the reader with files that Write did not produce. Each test works on one file in its fixture's
 * temporary folder.
 */
#include "SaveFixtures.h"

#include "game/profile/SaveFile.h"
#include "game/profile/SaveFileCodec.h"
#include "game/profile/SaveLimits.h"
#include "nrbf/Reader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace furrow::testing {
namespace {

// The largest save the game writes: every list at its cap.
GameData SaveAtTheCaps() {
    GameData data = FreeRideSave();
    const int objects = static_cast<int>(SaveLimits::kMaxFarmObjects);
    // These calls replace the bales, grass and feed that FreeRideSave put in, so each list ends at
    // exactly the cap.
    AddObjects(data.hayPositions, data.hayRotations, objects, 1);
    AddObjects(data.cutGrassPositions, data.cutGrassRotations, objects, 2);
    AddObjects(data.feedPositions, data.feedRotations, objects, 3);
    data.fields.emplace();
    // The total cell cap is shared evenly: 8192 / 64 = 128 cells a field, laid out below as 16
    // rows of 8. The split has to come out even, or the save would stay short of the cap.
    const auto cellsEach = static_cast<std::int32_t>(SaveLimits::kMaxFieldCells / SaveLimits::kMaxFields);
    for (std::size_t i = 0; i < SaveLimits::kMaxFields; ++i) {
        // The four digits, 1000 to 1063, fill up the 4 bytes left free, so each name is exactly
        // 256 bytes long and still unique.
        data.fields->Add(GrownField(
            std::string(SaveLimits::kMaxNameBytes - 4, 'F') + std::to_string(1000 + i), cellsEach / 8, 8));
    }
    // The two-argument emplace builds a vector of that many copies of one record.
    data.cars.emplace(SaveLimits::kMaxVehicles, DefaultCars().front());
    data.trailers.emplace(SaveLimits::kMaxVehicles, DefaultTrailers().front());
    data.carPositions.emplace(SaveLimits::kMaxVehicles, Vector3Serializer(1, 2, 3));
    data.carRotations.emplace(SaveLimits::kMaxVehicles, QuaternionSerializer(0, 0, 0, 1));
    data.fogOfWar.emplace(SaveLimits::kMaxFogCells, std::uint8_t{127});
    return data;
}

class SaveLimitsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return temp_ / "playerDatav0_2.dat"; }
    TempFolder temp_;
    std::string error_;
};

TEST_F(SaveLimitsTest, ASaveAtEveryCapReadsBackWithRoomToSpare) {
    const GameData largest = SaveAtTheCaps();
    std::string error;
    ASSERT_TRUE(SaveFile::Write(File(), largest, error)) << error;
    auto read = SaveFile::Read(File());
    ASSERT_TRUE(read.Ok()) << read.Failure().message;
    EXPECT_EQ(read.Value(), largest);

    // The reader's limits are twice what this file needs: it reads with half of them too.
    const auto bytes = SaveFileCodec::Encode(largest);
    // Twice the encoded size still has to fit, so a new field in the save format that eats up this
    // headroom fails here first.
    EXPECT_LE(bytes.size() * 2, SaveLimits::MaxFileBytes());
    // Works on a copy of the limits and stops at the raw object graph, without turning it into
    // GameData, so a failure here points at the reader's limits alone.
    nrbf::Limits half = SaveLimits::Reader();
    half.maxObjects /= 2;
    half.maxValues /= 2;
    half.maxArrayLength /= 2;
    half.maxMemoryBytes /= 2;
    auto graph = nrbf::Reader(half).Read(bytes);
    EXPECT_TRUE(graph.Ok()) << graph.Failure().message;
}

TEST_F(SaveLimitsTest, WhatTheReaderWouldRefuseIsNeverWritten) {
    // grow is a plain function pointer, which the lambdas below convert to as long as they capture
    // nothing. error is a fragment to be found in the message, not the whole text.
    struct Case {
        const char* name;
        void (*grow)(GameData&);
        const char* error;
    };
    // Each entry goes just past one cap. For the cells, a 17x8 grid of 136 replaces the first
    // field's 128, giving 8192 - 128 + 136 = 8200.
    const Case cases[] = {
        {"a field too many", [](GameData& d) { d.fields->Add(GrownField("Extra", 1, 1)); },
         "65 field records, more than the 64 a save holds"},
        {"a cell too many", [](GameData& d) { (*d.fields)[0].cells = FieldCellGrid(17, 8); },
         "8200 field cells, more than the 8192 a save holds"},
        {"a field name too long",
         [](GameData& d) { (*d.fields)[0].fieldName = std::string(SaveLimits::kMaxNameBytes + 1, 'F'); },
         "a field name of 257 bytes"},
        {"a vehicle too many", [](GameData& d) { d.cars->push_back(DefaultCars().front()); },
         "65 vehicle records"},
        {"a fog cell too many", [](GameData& d) { d.fogOfWar->push_back(0); },
         "262145 map fog cells, more than the 262144 a save holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one case's excess cannot set off the error expected
        // from the next.
        GameData data = SaveAtTheCaps();
        c.grow(data);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Write runs.
        std::ofstream(File()) << "the previous save";
        std::string error;
        EXPECT_FALSE(SaveFile::Write(File(), data, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("would not read back"), std::string::npos) << error;
        // A refused write must leave the earlier file as it was, so the player keeps the last good
        // save.
        std::ifstream in(File());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the previous save");
    }
}

TEST_F(SaveLimitsTest, HugeFilesAreRefusedBeforeTheyAreRead) {
    // A valid save with 300 MB behind it (a sparse file: no disk is filled).
    std::string error;
    ASSERT_TRUE(SaveFile::Write(File(), SmallSave(), error)) << error;
    // 300u << 20 is 314,572,800 bytes. Growing the file leaves the valid save at its start, so
    // just the size can be the reason to refuse it.
    std::filesystem::resize_file(File(), 300u << 20);
    auto read = SaveFile::Read(File());
    ASSERT_FALSE(read.Ok());
    // Looks for the size limit in the message, which tells this refusal apart from one for
    // trailing bytes, tested below.
    EXPECT_NE(read.Failure().message.find("more than the " + std::to_string(SaveLimits::MaxFileBytes())),
              std::string::npos)
        << read.Failure().message;

    // Within the size, bytes after the end are refused all the same.
    ASSERT_TRUE(SaveFile::Write(File(), SmallSave(), error)) << error;
    // Append mode keeps the save in place; opening without it would empty the file first.
    std::ofstream(File(), std::ios::app | std::ios::binary) << std::string(100, '\0');
    read = SaveFile::Read(File());
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.Failure().message.find("100 bytes after MessageEnd"), std::string::npos)
        << read.Failure().message;
}

TEST_F(SaveLimitsTest, AFarmOfAnOlderBuildFarPastTheCapsIsRefusedQuickly) {
    // 100,000 bales, as an older build wrote them: the list rounded to 131,072 slots.
    GameData data = FreeRideSave();
    AddObjects(data.hayPositions, data.hayRotations, 100000, 1);
    // Encoded and stored by hand, because SaveFile::Write turns away saves that would not read
    // back.
    const auto bytes = SaveFileCodec::Encode(data);
    std::ofstream(File(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto read = SaveFile::Read(File());
    ASSERT_FALSE(read.Ok());
    // Which limit trips first is left open; a reason just has to be given.
    EXPECT_FALSE(read.Failure().message.empty());

    // A little past the caps it reads, and the farm's restore trims it.
    GameData over = FreeRideSave();
    AddObjects(over.hayPositions, over.hayRotations, 1500, 1);
    ASSERT_TRUE(SaveFile::Write(File(), over, error_)) << error_;
    auto again = SaveFile::Read(File());
    ASSERT_TRUE(again.Ok()) << again.Failure().message;
    // Reading does not shorten the list: all 1500 bales come back, and trimming is left to the
    // restore.
    EXPECT_EQ(again.Value().hayPositions->Size(), 1500u);
}

} // namespace
} // namespace furrow::testing
