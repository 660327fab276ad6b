#include "game/profile/SaveLimits.h"

#include <algorithm>

namespace furrow {

namespace {

// What a part of the file costs the reader: records with an id, member values
// and array slots, and bytes (a little over, for the first record of a class,
// which carries its names and types).
struct Cost {
    std::size_t objects = 0;
    std::size_t values = 0;
    std::size_t bytes = 0;

    Cost operator+(const Cost& other) const {
        return {objects + other.objects, values + other.values, bytes + other.bytes};
    }
    Cost operator*(std::size_t n) const { return {objects * n, values * n, bytes * n}; }
};

// Slots of a list's backing array for n items: 0, then 4, doubling.
std::size_t Capacity(std::size_t n) {
    std::size_t slots = 0;
    while (slots < n)
        slots = slots == 0 ? 4 : slots * 2;
    return slots;
}

// A list: its record and its backing array of slots, every one written.
Cost List(std::size_t slots) { return {2, 3 + slots, 600}; }
// Value records of a position (3 floats) and of a rotation (4), written in place.
const Cost kPosition{1, 3, 21};
const Cost kRotation{1, 4, 25};
// A vehicle record with its kind, a trailer record with its kind.
const Cost kCar{2, 15, 80};
const Cost kTrailer{2, 8, 50};
// A field record with its name, kind and cell array; a cell with its two kinds.
const Cost kField{4, 13, 500 + SaveLimits::kMaxNameBytes};
const Cost kCell{3, 6, 40};
// The fog's byte array: one record, a value and a byte per cell.
const Cost kFog{1, SaveLimits::kMaxFogCells, SaveLimits::kMaxFogCells + 32};
// GameData with its libraries, header and end.
const Cost kRoot{8, 64, 4096};

// The largest save the game writes.
Cost Largest() {
    const std::size_t objects = Capacity(SaveLimits::kMaxFarmObjects);
    const Cost poses = (List(objects) + kPosition * objects) + (List(objects) + kRotation * objects);
    const Cost fields = List(Capacity(SaveLimits::kMaxFields)) + kField * SaveLimits::kMaxFields +
                        kCell * SaveLimits::kMaxFieldCells;
    const std::size_t vehicles = SaveLimits::kMaxVehicles;
    const Cost records = List(vehicles) + kCar * vehicles + List(vehicles) + kTrailer * vehicles;
    const Cost vehiclePoses = List(vehicles) + kPosition * vehicles + List(vehicles) + kRotation * vehicles;
    return kRoot + poses * 3 + fields + records + vehiclePoses + kFog;
}

constexpr std::size_t kMargin = 2;

} // namespace

nrbf::Limits SaveLimits::Reader() {
    const Cost largest = Largest();
    nrbf::Limits limits;
    limits.maxObjects = kMargin * largest.objects;
    limits.maxValues = kMargin * largest.values;
    limits.maxArrayLength = kMargin * std::max({Capacity(kMaxFarmObjects), Capacity(kMaxFields),
                                                kMaxFieldCells, kMaxVehicles, kMaxFogCells});
    // Field names, and the class names of the records (the lists' are the longest).
    limits.maxStringBytes = std::max<std::size_t>(kMaxNameBytes, 1024);
    limits.maxMembers = 64;
    limits.maxDepth = 16;
    limits.maxRank = 2;
    return limits;
}

std::size_t SaveLimits::MaxFileBytes() { return kMargin * Largest().bytes; }

} // namespace furrow
