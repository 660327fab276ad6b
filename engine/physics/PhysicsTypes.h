#pragma once

namespace furrow {

// Registers the physics components under the names scene files use.
void RegisterPhysicsTypes();

} // namespace furrow
