#pragma once

namespace furrow {

// Registers the component types of the fog of war and the map.
void RegisterFogTypes();

} // namespace furrow
