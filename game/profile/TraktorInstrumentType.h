#pragma once
#include "engine/core/EnumBounds.h"
#include <cstdint>
#include <string_view>

namespace furrow {

// Kind of an implement or trailer; keys the profile's trailer records.
enum class TraktorInstrumentType : std::int32_t {
    Harvester = 0,       // the combine's cutting header
    TukMaker = 1,        // the bale maker
    PricepContainer = 2, // the container trailer for a feed package
    JCB = 3,             // the front loader's tool
    Mixer = 4,           // the feed mixer wagon
    WaterPricep = 5,     // the water carter
    TentPricep = 6,      // the covered pig trailer
};
constexpr EnumBounds<TraktorInstrumentType> FieldEnumBounds(TraktorInstrumentType) {
    return {TraktorInstrumentType::Harvester, TraktorInstrumentType::TentPricep};
}

// The service areas match on these texts ("Container", "Tent", ...), so they
// are behaviour and must stay exactly as they are.
constexpr std::string_view Name(TraktorInstrumentType type) {
    switch (type) {
    case TraktorInstrumentType::Harvester:
        return "Harvester";
    case TraktorInstrumentType::TukMaker:
        return "TukMaker";
    case TraktorInstrumentType::PricepContainer:
        return "PricepContainer";
    case TraktorInstrumentType::JCB:
        return "JCB";
    case TraktorInstrumentType::Mixer:
        return "Mixer";
    case TraktorInstrumentType::WaterPricep:
        return "WaterPricep";
    case TraktorInstrumentType::TentPricep:
        return "TentPricep";
    }
    return {};
}

} // namespace furrow
