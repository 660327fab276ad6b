#pragma once
#include "app/window/Window.h"
#include "engine/core/World.h"

#include <functional>

namespace furrow {

// The game in a window. Each frame: events, perFrame (the script runner's
// turn, like its BeforeFrame in the headless loop; false ends the run),
// world.Frame(dt) with rendering in its LateFrame, overlays, screenshots
// requested through Screenshot::Request, swap. Frames stop while the window
// is minimised. Returns 0 on a clean close, 1 when no window could be opened.
int RunWindowed(World& world, const WindowOptions& options, std::function<bool(World&)> perFrame);

// The same loop on a window the caller opened (tests, benchmarks).
void RunWindowLoop(Window& window, World& world, const std::function<bool(World&)>& perFrame);

} // namespace furrow
