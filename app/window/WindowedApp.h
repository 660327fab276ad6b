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

// How the loop steps the world. By default by the time each frame took,
// drawing every frame. A script's run steps a fixed time a frame instead, so
// that it plays alike on any machine, and as nobody watches the frames
// between its screenshots, it may draw only one frame in drawEvery (always
// the frame a screenshot is requested for).
struct LoopOptions {
    double fixedDelta = 0;
    int drawEvery = 1;
};

// The same loop on a window the caller opened (tests, benchmarks).
void RunWindowLoop(Window& window, World& world, const std::function<bool(World&)>& perFrame,
                   const LoopOptions& options = {});

} // namespace furrow
