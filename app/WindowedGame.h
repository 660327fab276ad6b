#pragma once
#include "app/Options.h"

namespace furrow {

// The game in a window. With a script, the script plays in the window (and
// may take screenshots) and the run ends with it; without one the menu opens
// and the game runs until the window is closed.
int RunWindowedGame(const Options& options);

} // namespace furrow
