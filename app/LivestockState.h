#pragma once

namespace furrow {

class ScriptRunner;

// Adds the livestock to the runner's state: "pigs", how many pigs walk on
// the farm, and "paddock": {pigs, hay, inside}, the paddock's counts and how
// many of the pigs stand inside its fence.
void AddLivestockState(ScriptRunner& runner);

} // namespace furrow
