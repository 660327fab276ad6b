#pragma once

namespace furrow {

// Registers every component type of the game by name, for scene files, the
// headless runner and the validator.
void RegisterGameTypes();

} // namespace furrow
