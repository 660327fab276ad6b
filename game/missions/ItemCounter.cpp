/*
 * Assignments and += both pass here: store first, then announce.
 */
#include "game/missions/ItemCounter.h"

namespace furrow {

ItemCounter& ItemCounter::operator=(int value) {
    value_ = value;
    changed_.Invoke(kind_);
    return *this;
}

} // namespace furrow
