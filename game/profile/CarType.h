#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>
#include <string_view>

namespace furrow {

// Kind of a player vehicle; the key vehicles are looked up by.
enum class CarType : std::int32_t {
    Traktor = 0,
    Harvester = 1,
    JCB = 2,
    MilkTruck = 3,
};
constexpr EnumBounds<CarType> FieldEnumBounds(CarType) { return {CarType::Traktor, CarType::MilkTruck}; }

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
    }
    return "unknown";
}

} // namespace furrow
