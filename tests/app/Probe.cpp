/*
 * Registers Probe so that data files can name it.
 */
#include "Probe.h"

namespace furrow::testing {

void RegisterProbe() { ComponentRegistry::Register<Probe>("Probe"); }

} // namespace furrow::testing
