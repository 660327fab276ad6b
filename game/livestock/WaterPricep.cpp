/*
 * Stores the water level; full holds only at exactly 100.
 */
#include "game/livestock/WaterPricep.h"

namespace furrow {

void WaterPricep::SetFillingLevel(float value) {
    _fillingLevel = value;
    full = value == 100;
}

} // namespace furrow
