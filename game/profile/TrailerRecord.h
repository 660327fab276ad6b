#pragma once
#include "game/profile/TraktorInstrumentType.h"

namespace furrow {

struct PlayerTrailer;

// A trailer record of the profile held by its place in playerTrailers: a
// profile load replaces the records, and the place still finds the live one.
class TrailerRecord {
public:
    TrailerRecord() = default;
    // The first record of that kind in the live profile, or none.
    static TrailerRecord OfType(TraktorInstrumentType type);

    // Null for none, or when the profile no longer has that place.
    PlayerTrailer* get() const;

private:
    explicit TrailerRecord(int index) : index_(index) {}

    int index_ = -1;
};

} // namespace furrow
