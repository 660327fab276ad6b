/*
 * Counts cut cells and runs onLoad at each multiple of cutsPerLoad: with 40, at cuts 40, 80 and
 * 120.
 */
#include "game/fields/GrainHopper.h"

#include "engine/core/World.h"
#include "game/fields/Field.h"

namespace furrow {

void GrainHopper::Start() {
    for (Field* field : gameObject().world().FindObjectsOfType<Field>(true))
        field->CellCut.Add(this, &GrainHopper::OnCellCut);
}

void GrainHopper::OnCellCut() {
    // Guards the modulo against zero; such cuts go uncounted.
    if (cutsPerLoad <= 0) return;
    if (++cuts_ % cutsPerLoad == 0) InvokeAll(onLoad);
}

} // namespace furrow
