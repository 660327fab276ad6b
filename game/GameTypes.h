#pragma once

namespace furrow {

// Registers every component type of the game by name, for scene files, the
// headless runner and the validator, and the reset of every class-wide state
// of the game (see ClassState).
void RegisterGameTypes();

} // namespace furrow
