/*
 * Numbers the countable mission items and names them. The values double as table positions: Name
 * uses the value itself as an index, and TaskController uses the value minus one. A new kind
 * therefore needs its entry at the matching place in both tables, besides a counter.
 */
#pragma once
#include "engine/core/EnumBounds.h"
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace furrow {

// Countable mission items; every kind but No has a counter on TaskController.
enum class ItemType : std::int32_t {
    No = 0,
    Harvest = 1,
    MakeTuk = 2,
    FeedBought = 3,
    MixerToField = 4,
    FeedToMixer = 5,
    TukToMixer = 6,
    MixerToFeeder = 7,
    TakeMilk = 8,
    SoldMilk = 9,
    Refuel = 10,
    Repaired = 11,
    DeliveredToHomeStore = 12,
    PigBought = 13,
    TukToPaddock = 14,
    WaterBought = 15,
    SellPigs = 16,
};
// A kind added after SellPigs has to become the upper bound here.
constexpr EnumBounds<ItemType> FieldEnumBounds(ItemType) { return {ItemType::No, ItemType::SellPigs}; }

// The kind's name as the game spells it (runner state, the level table).
constexpr std::string_view Name(ItemType item) {
    // In enum order: TakeMilk is 8 and its name is kNames[8].
    constexpr std::string_view kNames[] = {"No",
                                           "Harvest",
                                           "MakeTuk",
                                           "FeedBought",
                                           "MixerToField",
                                           "FeedToMixer",
                                           "TukToMixer",
                                           "MixerToFeeder",
                                           "TakeMilk",
                                           "SoldMilk",
                                           "Refuel",
                                           "Repaired",
                                           "DeliveredToHomeStore",
                                           "PigBought",
                                           "TukToPaddock",
                                           "WaterBought",
                                           "SellPigs"};
    // A negative value such as -1 wraps to a huge index, so the one comparison below turns away
    // both it and 17.
    auto i = static_cast<std::size_t>(item);
    return i < std::size(kNames) ? kNames[i] : "unknown";
}

} // namespace furrow
