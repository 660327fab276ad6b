/*
 * Steps the world once per pass while the window is visible and presents the frames that were
 * drawn; RunWindowed wraps that loop in opening and closing its own window.
 */
#include "app/window/WindowedApp.h"

#include "engine/data/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Screenshot.h"

#include <iostream>

namespace furrow {

void RunWindowLoop(Window& window, World& world, const std::function<bool(World&)>& perFrame,
                   const LoopOptions& options) {
    RenderSystem* render = options.drawEvery > 1 ? &world.Get<RenderSystem>() : nullptr;
    long frame = 0;
    while (window.PollEvents()) {
        if (window.minimized()) {
            // Nothing to see: no frames, no game time, until restored.
            window.WaitEvent(100);
            continue;
        }
        if (perFrame && !perFrame(world)) break;
        // With drawEvery at 3, frames 0, 3 and 6 are drawn. The check follows perFrame, so a
        // screenshot requested there gets this very frame.
        const bool draw = !render || frame++ % options.drawEvery == 0 || Screenshot::pending();
        if (render) render->SetDrawing(draw);
        world.Frame(options.fixedDelta > 0 ? options.fixedDelta : window.frameDelta());
        // Skipping Present also skips its pacing, so undrawn frames run without waiting.
        if (draw) window.Present();
    }
    // The world outlives the loop, and its last frame may have switched drawing off.
    if (render) render->SetDrawing(true);
}

int RunWindowed(World& world, const WindowOptions& options, std::function<bool(World&)> perFrame) {
    Window window;
    std::string error;
    if (!window.Open(options, error)) {
        std::cerr << error << std::endl;
        Window::ShutdownVideo();
        return 1;
    }
    RunWindowLoop(window, world, perFrame);
    window.Close();
    Window::ShutdownVideo();
    return 0;
}

} // namespace furrow
