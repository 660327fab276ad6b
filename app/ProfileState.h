#pragma once

namespace furrow {

class ScriptRunner;

// Adds the profile to the runner's state: "profile": {gold, regime,
// missionLevel, highestLevel, fuel, durability}.
void AddProfileState(ScriptRunner& runner);

} // namespace furrow
