#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>
#include <string_view>

namespace furrow {

// Kind of a player vehicle; the key vehicles are looked up by. The tow
// truck and the logging truck are the free-ride job vehicles: like the milk
// truck they have no record of their own in the profile and run on the
// tractor's fuel and wear.
enum class CarType : std::int32_t {
    Traktor = 0,
    Harvester = 1,
    JCB = 2,
    MilkTruck = 3,
    TowTruck = 4,
    LoggingTruck = 5,
};
constexpr EnumBounds<CarType> FieldEnumBounds(CarType) { return {CarType::Traktor, CarType::LoggingTruck}; }

// The job vehicles are driven in free ride only: no mission names them.
constexpr bool FreeRideOnly(CarType type) {
    return type == CarType::TowTruck || type == CarType::LoggingTruck;
}

constexpr CarType kCarTypes[] = {CarType::Traktor, CarType::Harvester, CarType::JCB, CarType::MilkTruck};

// The kind's name as the game spells it (menu choices, runner state).
constexpr std::string_view Name(CarType type) {
    switch (type) {
    case CarType::Traktor:
        return "Traktor";
    case CarType::Harvester:
        return "Harvester";
    case CarType::JCB:
        return "JCB";
    case CarType::MilkTruck:
        return "MilkTruck";
    case CarType::TowTruck:
        return "TowTruck";
    case CarType::LoggingTruck:
        return "LoggingTruck";
    }
    return "unknown";
}

} // namespace furrow
