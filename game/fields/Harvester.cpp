/*
 * Publishes the combine through a static reference that HarvesterController reads in Start.
 */
#include "game/fields/Harvester.h"

namespace furrow {

void Harvester::Awake() { instance = this; }

} // namespace furrow
