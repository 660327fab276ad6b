/*
 * Numbers the kinds of service area and states the range they span.
 */
#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>

namespace furrow {

// The kinds of service area.
enum class CarEvents : std::int32_t {
    Refilling = 0,
    Repairing = 1,
    Garage = 2,
    Shop = 3,
    Home = 4,
    Train = 5,
    Bakery = 6,
    Grainary = 7,
    CantBuyField = 8,
    Forest = 9,
    UnloadingArea = 10,
    AreaForMixer = 11,
    FeederArea = 12,
    MilkStaion = 13,
    DairyFactory = 14,
    AreaForPigsUnload = 15,
    WaterTanksArea = 16,
    Dealer = 17,
    WaterShop = 18,
    PaddockArea = 19,
};
// The bounds are the first and last kinds, 0 and 19, so a kind added after PaddockArea needs the
// upper bound moved.
constexpr EnumBounds<CarEvents> FieldEnumBounds(CarEvents) {
    return {CarEvents::Refilling, CarEvents::PaddockArea};
}

} // namespace furrow
