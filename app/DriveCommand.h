#pragma once

namespace furrow {

class ScriptRunner;

// "drive X Z [SPEED]": steers the driven vehicle to a point through its
// controls (never by teleport); fails after 60 s of game time, and when the
// clock is stopped or the engine is off as it begins. The clock stopping or
// the engine dying on the way ends it.
void AddDriveCommand(ScriptRunner& runner);

} // namespace furrow
