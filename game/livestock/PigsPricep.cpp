#include "game/livestock/PigsPricep.h"

namespace furrow {

void PigsPricep::SetPigsCount(int value) {
    _pigsCount = value;
    full = value == pigsMax;
}

} // namespace furrow
