#include "app/Modules.h"

namespace furrow {

void RegisterModules() {}

} // namespace furrow
