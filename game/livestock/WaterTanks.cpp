/*
 * Stores the water level, replacing a negative one with 0.
 */
#include "game/livestock/WaterTanks.h"

namespace furrow {

void WaterTanks::SetFillingLevel(float value) {
    _fillingLevel = value;
    if (value < 0) SetFillingLevel(0);
}

} // namespace furrow
