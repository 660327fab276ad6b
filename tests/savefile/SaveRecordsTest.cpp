/*
 * Pins down the small rules of the records a save is made of: starting values, load bounds, list
 * growth and version counting, trailer names and position conversion. Each test builds its objects
 * directly in memory, with no file or codec involved. The list tests matter most for the stored
 * format, since a list can be restored with its capacity and version as well as its items.
 */
#include "game/profile/FieldInformation.h"
#include "game/profile/PlayerCar.h"
#include "game/profile/PlayerTrailer.h"
#include "game/profile/SaveList.h"
#include "game/profile/TraktorInstrumentType.h"
#include "game/profile/Vector3Serializer.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

TEST(PlayerCar, ConstructorFillsTheFixedPartsAndCapacityIsBounded) {
    PlayerCar car(CarType::Harvester, 5000, false, 80, 70, 1000);
    EXPECT_EQ(car.engineUpgrade, 1);
    EXPECT_EQ(car.brakeUpgrade, 1);
    EXPECT_EQ(car.steerUpgrade, 1);
    EXPECT_EQ(car.maxTankVolume, 100);
    EXPECT_EQ(car.maxDurability, 100);
    EXPECT_EQ(car.Capacity(), 0);
    EXPECT_FALSE(car.current);

    // The bound is inclusive, and a load above it is dropped rather than clamped.
    car.SetCapacity(1000);
    EXPECT_EQ(car.Capacity(), 1000);
    car.SetCapacity(1001); // over the maximum: ignored, the old load stays
    EXPECT_EQ(car.Capacity(), 1000);
    car.SetCapacity(3);
    EXPECT_EQ(car.Capacity(), 3);

    // A trailer's load is not bounded.
    PlayerTrailer trailer(TraktorInstrumentType::Mixer, 0, true, 0, 100);
    trailer.capacity = 250;
    EXPECT_EQ(trailer.capacity, 250);
}

TEST(SaveList, GrowsLikeThePlatformListAndCountsModifications) {
    SaveList<int> list;
    EXPECT_EQ(list.Capacity(), 0);
    // Pairs of item count and expected capacity. The first item brings room for 4, and each
    // overflow doubles it: the fifth item gives 8, the ninth 16, the seventeenth 32.
    const std::pair<int, std::int32_t> growth[] = {{1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
    int added = 0;
    for (auto [count, capacity] : growth) {
        while (added < count)
            list.Add(added++);
        EXPECT_EQ(list.Capacity(), capacity) << count;
    }
    // One step for each Add; growing the storage adds none.
    EXPECT_EQ(list.Version(), 17);

    list[0] = 99; // an element changed in place is not a list modification
    EXPECT_EQ(list.Version(), 17);
    list.Set(1, 98);
    // Set and RemoveAt count one step each, 17 + 2 = 19. The removed item had the value 2 at index
    // 2, so the 3 behind it moves down into that place.
    list.RemoveAt(2);
    EXPECT_EQ(list.Version(), 19);
    EXPECT_EQ(list.Size(), 16u);
    EXPECT_EQ(list[2], 3);

    list.Clear();
    EXPECT_TRUE(list.Empty());
    // Clear drops the items but keeps the storage, and counts as a single modification however
    // many items there were.
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(list.Version(), 20);
}

TEST(SaveList, RestoredListKeepsItsCountersAndGrowsFromThem) {
    // The arguments are the items, the capacity and the version, here a full list with the version
    // at the largest 32-bit value.
    SaveList<int> list = SaveList<int>::Restore({1, 2, 3}, 3, 2147483647);
    list.Add(4); // full: doubles from the restored capacity; the version wraps
    EXPECT_EQ(list.Capacity(), 6);
    // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    EXPECT_EQ(list.Version(), -2147483647 - 1);
    // Two items cannot sit in a capacity of one, so such counters are rejected instead of
    // corrected.
    EXPECT_THROW(SaveList<int>::Restore({1, 2}, 1, 0), std::invalid_argument);
}

TEST(FarmRecords, NewRecordsStartEmpty) {
    const FieldCellInformation cell;
    EXPECT_EQ(cell.state, FieldState::PlantGrow);
    EXPECT_EQ(cell.agriculture, Agriculture::Wheat);
    EXPECT_EQ(cell.cellScaleY, 0);

    const FieldInformation field;
    EXPECT_EQ(field.cellStep, 2);
    EXPECT_FALSE(field.bought);
    // A new field has no grid at all, which is distinct from having an empty one.
    EXPECT_FALSE(field.cells.has_value());
    EXPECT_EQ(field.cutCells + field.grownCells + field.harvestedCells + field.tuks +
                  field.cellsForTukemaker + field.harvestedByTukemaker,
              0);

    FieldCellGrid grid(2, 3);
    // Row 1, column 2 of a grid three columns wide is index 1 * 3 + 2 = 5.
    grid.At(1, 2).state = FieldState::ReadyToTukMake;
    EXPECT_EQ(grid.Cells()[5].state, FieldState::ReadyToTukMake); // row-major
}

TEST(FarmRecords, OnlyTheContainerAndTentTrailersSayContainerAndTent) {
    for (int i = 0; i <= 6; ++i) {
        const auto type = static_cast<TraktorInstrumentType>(i);
        const std::string_view name = Name(type);
        // Comparing the two conditions tests both directions: the container trailer must have the
        // word in its name, and the other values in the loop must not.
        EXPECT_EQ(name.find("Container") != std::string_view::npos,
                  type == TraktorInstrumentType::PricepContainer)
            << name;
        EXPECT_EQ(name.find("Tent") != std::string_view::npos, type == TraktorInstrumentType::TentPricep)
            << name;
    }
    EXPECT_EQ(Name(TraktorInstrumentType::WaterPricep), "WaterPricep");
    EXPECT_EQ(Name(TraktorInstrumentType::Mixer), "Mixer");
}

TEST(FarmRecords, PositionsConvertBothWays) {
    const Vector3 position(1.5f, -2, 3);
    Vector3Serializer stored(position);
    EXPECT_EQ(stored.V3(), position);
    // Fill overwrites all three components, so nothing of the earlier position remains.
    stored.Fill(Vector3(4, 5, 6));
    EXPECT_EQ(stored, Vector3Serializer(4, 5, 6));
}

} // namespace
} // namespace furrow::testing
