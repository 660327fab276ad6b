#pragma once
#include "game/profile/TraktorInstrumentType.h"

#include <cstdint>

namespace furrow {

// One owned or purchasable trailer or implement of the profile.
struct PlayerTrailer {
    PlayerTrailer() = default;
    PlayerTrailer(TraktorInstrumentType type_, std::int32_t price_, bool bought_, std::int32_t capacity_,
                  std::int32_t maxCapacity_)
        : type(type_), price(price_), bought(bought_), capacity(capacity_), maxCapacity(maxCapacity_) {}

    TraktorInstrumentType type = TraktorInstrumentType::Harvester;
    std::int32_t price = 0;
    bool bought = false;
    bool current = false;      // chosen in the garage
    std::int32_t capacity = 0; // the load, not bounded by maxCapacity
    std::int32_t maxCapacity = 0;

    // The save file's member names; the inspector and scenario scripts read and set records by them.
    template <class V> void Fields(V& v) {
        v("type", type);
        v("price", price);
        v("bought", bought);
        v("current", current);
        v("_capacity", capacity);
        v("_maxCapacity", maxCapacity);
    }

    bool operator==(const PlayerTrailer&) const = default;
};

} // namespace furrow
