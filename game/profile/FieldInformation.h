#pragma once
#include "game/profile/Agriculture.h"
#include "game/profile/FieldCellGrid.h"

#include <cstdint>
#include <optional>
#include <string>

namespace furrow {

// Saved state of one field; the profile keeps one per field of the scene.
struct FieldInformation {
    std::string fieldName; // the field's scene-object name, the key a saved record is matched by
    Agriculture type = Agriculture::Wheat;
    std::optional<FieldCellGrid> cells; // absent until the grid is built
    bool bought = false;                // nothing sets it
    std::int32_t cutCells = 0;          // since the field was last cut completely
    std::int32_t grownCells = 0;        // cells of the grid, what cuts are counted against
    std::int32_t harvestedCells = 0;    // saved, never changed
    std::int32_t tuks = 0;              // bales made here
    std::int32_t cellsForTukemaker = 0; // cut-grass cells made here, plus one per start of the field
    std::int32_t harvestedByTukemaker = 0;
    float cellStep = 2; // edge of a square cell in world units

    // What the level designer sets on a field; the cells are built at start.
    template <class V> void Fields(V& v) {
        v("fieldName", fieldName);
        v("type", type);
        v("bought", bought);
        v("cutCells", cutCells);
        v("grownCells", grownCells);
        v("harvestedCells", harvestedCells);
        v("tuks", tuks);
        v("CellsForTukemaker", cellsForTukemaker);
        v("HarvestedByTukemaker", harvestedByTukemaker);
        v("cellStep", cellStep);
    }

    bool operator==(const FieldInformation&) const = default;
};

} // namespace furrow
