#include "app/WindowedGame.h"

#include "app/Session.h"
#include "app/window/WindowedApp.h"
#include "engine/services/Screenshot.h"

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
    int rc = RunWindowed(session.world(), WindowOptions{}, [&](World&) {
        // Without a script the game goes on after the start scene is loaded.
        return runner.BeforeFrame() || (!scripted && runner.exitCode() == 0);
    });
    if (rc != 0) {
        std::cerr << "no window could be opened; run the game headless with --headless --script FILE" << std::endl;
        return rc;
    }
    return runner.exitCode();
}

} // namespace furrow
