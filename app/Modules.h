#pragma once

namespace furrow {

// Registers every component type of the engine and the game by name, for
// scene files, the runner and the validator.
void RegisterModules();

} // namespace furrow
