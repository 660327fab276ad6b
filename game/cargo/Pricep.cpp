#include "game/cargo/Pricep.h"

namespace furrow {

void Pricep::SetFeedCount(int value) {
    _feedPackage = value;
    if (value == 0) full = false;
    if (value == 1) full = true;
}

} // namespace furrow
