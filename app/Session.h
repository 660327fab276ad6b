#pragma once
#include "app/Options.h"
#include "app/runner/ScriptRunner.h"
#include "engine/core/World.h"

#include <iosfwd>
#include <memory>

namespace furrow {

// What both executables share: the world with its scenes, preferences and
// data folder set up, and the script runner with the game's state keys.
class Session {
public:
    // Component types must be registered first (RegisterModules).
    explicit Session(const Options& options);
    ~Session();

    World& world() { return world_; }
    ScriptRunner& runner() { return *runner_; }
    // Loads the start scene when no script drives the run.
    bool StartWithoutScript(std::string& error);

private:
    World world_;
    std::unique_ptr<ScriptRunner> runner_;
};

// The headless runner: fixed frames of 1/60 s until the script ends.
int RunHeadless(const Options& options);

} // namespace furrow
