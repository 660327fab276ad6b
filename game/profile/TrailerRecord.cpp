/*
 * Searches the profile's trailers by kind once and keeps only the index, which get turns into a
 * pointer afresh on each call.
 */
#include "game/profile/TrailerRecord.h"

#include "game/profile/PlayerData.h"

namespace furrow {

TrailerRecord TrailerRecord::OfType(TraktorInstrumentType type) {
    PlayerData* profile = PlayerData::instance;
    if (!profile) return {};
    const auto& records = profile->playerTrailers;
    for (std::size_t k = 0; k < records.size(); ++k)
        if (records[k].type == type) return TrailerRecord(static_cast<int>(k));
    return {};
}

PlayerTrailer* TrailerRecord::get() const {
    PlayerData* profile = PlayerData::instance;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (!profile || index_ < 0 || static_cast<std::size_t>(index_) >= profile->playerTrailers.size())
        return nullptr;
    return &profile->playerTrailers[static_cast<std::size_t>(index_)];
}

} // namespace furrow
