/*
 * Drives a world from a window's events and frame times until the player quits or perFrame returns
 * false, which skips that turn's world frame and Present.
 */
#include "app/window/WindowedApp.h"

#include "engine/data/Log.h"

#include <iostream>

namespace furrow {

void RunWindowLoop(Window& window, World& world, const std::function<bool(World&)>& perFrame) {
    while (window.PollEvents()) {
        if (window.minimized()) {
            // Nothing to see: no frames, no game time, until restored.
            window.WaitEvent(100);
            continue;
        }
        if (perFrame && !perFrame(world)) break;
        // The delta comes from the previous Present; before the first one it is the initial 1/60
        // s.
        world.Frame(window.frameDelta());
        window.Present();
    }
}

int RunWindowed(World& world, const WindowOptions& options, std::function<bool(World&)> perFrame) {
    Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::cerr << error << std::endl;
        // Open may have started video before it failed.
        Window::ShutdownVideo();
        return 1;
    }
    RunWindowLoop(window, world, perFrame);
    window.Close();
    Window::ShutdownVideo();
    return 0;
}

} // namespace furrow
