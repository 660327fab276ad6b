#pragma once
#include "game/profile/CarType.h"

#include <cstdint>

namespace furrow {

// One owned or purchasable vehicle of the profile.
struct PlayerCar {
    static constexpr float kFull = 100; // tank size and full durability

    PlayerCar() = default;
    PlayerCar(CarType type_, std::int32_t price_, bool bought_, float tankVolume_, float durability_,
              std::int32_t maxCapacity_)
        : type(type_), tankVolume(tankVolume_), durability(durability_), maxCapacity(maxCapacity_),
          price(price_), bought(bought_) {}

    // The load; a value above maxCapacity is ignored and the old load stays.
    std::int32_t Capacity() const { return capacity; }
    void SetCapacity(std::int32_t value) {
        if (value <= maxCapacity) capacity = value;
    }

    CarType type = CarType::Traktor;
    std::int32_t engineUpgrade = 1;
    std::int32_t brakeUpgrade = 1;
    std::int32_t steerUpgrade = 1;
    float tankVolume = 0;
    float maxTankVolume = kFull;
    float durability = 0;
    float maxDurability = kFull;
    std::int32_t capacity = 0; // the combine's harvest; set it through SetCapacity
    std::int32_t maxCapacity = 0;
    std::int32_t price = 0;
    bool bought = false;
    bool current = false; // chosen in the garage; at most one vehicle has it

    // The save file's member names; the inspector and scenario scripts read and set records by them.
    template <class V> void Fields(V& v) {
        v("type", type);
        v("engineUpgrade", engineUpgrade);
        v("brakeUpgrade", brakeUpgrade);
        v("steerUpgrade", steerUpgrade);
        v("tankVolume", tankVolume);
        v("MAXTANKVOLUME", maxTankVolume);
        v("durability", durability);
        v("MAXDURABILITY", maxDurability);
        v("_capacity", capacity);
        v("_maxCapacity", maxCapacity);
        v("price", price);
        v("bought", bought);
        v("current", current);
    }

    bool operator==(const PlayerCar&) const = default;
};

} // namespace furrow
