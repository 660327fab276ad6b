#pragma once
#include "game/profile/Agriculture.h"
#include "game/profile/FieldState.h"

namespace furrow {

// Saved state of one field cell.
struct FieldCellInformation {
    FieldState state = FieldState::PlantGrow;
    Agriculture agriculture = Agriculture::Wheat;
    float cellScaleY = 0; // 0 just cut or not grown, 1 ripe

    // As the level designer sets it on a cell template.
    template <class V> void Fields(V& v) {
        v("state", state);
        v("agriculture", agriculture);
        v("cellScaleY", cellScaleY);
    }

    bool operator==(const FieldCellInformation&) const = default;
};

} // namespace furrow
