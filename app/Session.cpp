/*
 * Sets up the world, preferences and script runner in a fixed order, and runs scripts without a
 * window. RunHeadless builds a Session, gives its runner a script, and then alternates the
 * runner's turn with a world frame until the runner stops.
 */
#include "app/Session.h"

#include "app/AdvertState.h"
#include "app/DriveCommand.h"
#include "app/FieldsState.h"
#include "app/GameState.h"
#include "app/LivestockState.h"
#include "app/MapState.h"
#include "app/PrefsAutosave.h"
#include "app/ProfileState.h"
#include "app/TrafficState.h"
#include "engine/core/SceneFile.h"
#include "engine/data/DataFolder.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/math/Random.h"

#include <iostream>

namespace furrow {

Session::Session(const Options& options) {
    // Set first, so that whatever is loaded below already finds the chosen folder.
    if (options.dataDir) DataFolder::SetOverride(*options.dataDir);
    Random::InitState(options.seed);
    std::string error;
    // A project that fails to load is logged as a warning, and the session is still built.
    if (!SceneFile::LoadProject(error)) Log::Warning(error);
    SceneFile::Install(world_);
    PlayerPrefs::Load();
    world_.Get<PrefsAutosave>();
    runner_ = std::make_unique<ScriptRunner>(world_, std::cout, std::cerr);
    AddProfileState(*runner_);
    AddDriveCommand(*runner_);
    AddGameState(*runner_);
    AddFieldsState(*runner_);
    AddAdvertState(*runner_);
    AddLivestockState(*runner_);
    AddMapState(*runner_);
    AddTrafficState(*runner_);
}

Session::~Session() {
    // The world quits before the preferences are tested, so changes made while it shuts down are
    // still written.
    world_.Quit();
    if (PlayerPrefs::IsDirty()) PlayerPrefs::Save();
}

bool Session::StartWithoutScript(std::string& error) {
    return world_.LoadSceneNow(Options{}.startScene, &error);
}

int RunHeadless(const Options& options) {
    Session session(options);
    if (options.script) {
        std::string error;
        if (!session.runner().LoadFile(*options.script, error)) {
            std::cerr << error << std::endl;
            return 2;
        }
    } else {
        // These lines are the whole script, so a run without a script file ends by itself too.
        session.runner().LoadText("scene " + options.startScene + "\nseconds 5\nstate\n");
    }
    // The runner is asked before each frame, so a script that is over at once runs none.
    while (session.runner().BeforeFrame())
        session.world().Frame(ScriptRunner::kFrameSeconds);
    return session.runner().exitCode();
}

} // namespace furrow
