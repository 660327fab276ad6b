/*
 * Stores the water level and writes it to the labels as a percentage.
 */
#include "game/livestock/WaterTanks.h"

#include "game/livestock/Percent.h"

namespace furrow {

void WaterTanks::SetFillingLevel(float value) {
    _fillingLevel = value;
    // For -5 the nested call stores 0, which the loop below then reads.
    if (value < 0) SetFillingLevel(0);
    for (TextMesh* label : indicators)
        if (label) label->text = Percent(_fillingLevel);
}

} // namespace furrow
