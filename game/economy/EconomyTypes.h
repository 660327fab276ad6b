#pragma once

namespace furrow {

// Registers the component types of the shops, the garage and the upgrades.
void RegisterEconomyTypes();

} // namespace furrow
