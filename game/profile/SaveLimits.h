#pragma once
#include "nrbf/Limits.h"

#include <cstddef>
#include <cstdint>

namespace furrow {

// What a save file may hold: caps that no real farm reaches, and from them
// the limits its reader holds a file to. The game never writes more than the
// caps, and the reader takes a little over twice that, so every file the
// game writes reads back, and a hostile one costs bounded time and memory.
class SaveLimits {
public:
    // Hay bales, cut-grass piles and feed packages, each kind by itself. Each
    // one is a physics object of the scene; a harvest of the map's four fields
    // leaves about 115 piles.
    static constexpr std::size_t kMaxFarmObjects = 1024;
    // Pigs of the paddock, each a scene object too.
    static constexpr std::int32_t kMaxPigs = 4096;
    // Field records, and their cells in all: the map has 4 fields of 1,153 cells.
    static constexpr std::size_t kMaxFields = 64;
    static constexpr std::size_t kMaxFieldCells = 8192;
    // Bytes of a field's name (its scene object's name).
    static constexpr std::size_t kMaxNameBytes = 256;
    // Vehicle and trailer records, and vehicle poses: the game has a handful.
    static constexpr std::size_t kMaxVehicles = 64;
    // Cells of the explored-map fog, one byte each: a grid of up to 512 a side
    // (the farm's is 256).
    static constexpr std::size_t kMaxFogCells = 512 * 512;

    // Twice what a save at every cap needs: a file of an older build a little
    // past the caps is still read, and trimmed when the farm is restored.
    static nrbf::Limits Reader();
    static std::size_t MaxFileBytes();
};

} // namespace furrow
