#include "app/WindowedGame.h"

#include "app/Session.h"
#include "app/window/WindowedApp.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Log.h"
#include "engine/input/SdlInput.h"
#include "engine/services/Screenshot.h"
#include "engine/ui/UiOverlay.h"

#include <iostream>

namespace furrow {

int RunWindowedGame(const Options& options) {
    Session session(options);
    ScriptRunner& runner = session.runner();
    runner.AddCommand("screenshot", [](ScriptRunner&, const ScriptRunner::Args& a, const std::string&) {
        if (a.size() != 1) throw ScriptRunner::Failure("usage: screenshot FILE");
        Screenshot::Request(a[0]);
        // Taken when the next frame is presented.
        return ScriptRunner::Pending([] { return !Screenshot::pending(); });
    });
    if (options.script) {
        std::string error;
        if (!runner.LoadFile(*options.script, error)) {
            std::cerr << error << std::endl;
            return 2;
        }
    } else {
        runner.LoadText("scene " + options.startScene + "\n");
    }
    const bool scripted = options.script.has_value();
    // A script's frames are the runner's fixed frames, as headless: what it
    // waits for does not depend on how fast this machine draws, and it runs
    // as fast as the machine goes, drawing one frame in six (and every frame
    // it takes a screenshot of).
    WindowOptions look;
    look.width = options.windowWidth;
    look.height = options.windowHeight;
    look.fullscreen = options.fullscreen;
    LoopOptions loop;
    if (scripted) {
        look.vsync = false;
        look.maxFps = 0;
        loop = {ScriptRunner::kFrameSeconds, 6};
    }
    Window window;
    std::string error;
    if (!window.Open(look, error)) {
        std::cerr << error
                  << "\nno window could be opened; run the game headless with --headless --script FILE"
                  << std::endl;
        return 1;
    }
    SdlInput::Open();
    AudioSystem::SetOutput(AudioSystem::Output::Device);
    UiOverlay ui;
    if (!ui.Init(window.handle(), window.glContext(), error)) Log::Error("UI overlay: " + error);
    // The UI sees events first: a press on a button is not also a press in the game.
    window.AddEventCallback([&ui](const SDL_Event& e) { return ui.HandleEvent(e); });
    // A script is a scripted run's only input: the window's own events (focus
    // going to another test's window on a shared display, a pointer passing
    // over it) would release the keys it holds at a moment of the machine's.
    if (!scripted) window.AddEventCallback(&SdlInput::HandleEvent);
    window.SetOverlay([&](int w, int h) { ui.Draw(session.world(), w, h); });

    RunWindowLoop(
        window, session.world(),
        [&](World&) {
            // Without a script the game goes on after the start scene is loaded.
            return runner.BeforeFrame() || (!scripted && runner.exitCode() == 0);
        },
        loop);
    ui.Shutdown();
    SdlInput::Close();
    window.Close();
    return runner.exitCode();
}

} // namespace furrow
