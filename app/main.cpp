/*
 * Reads the options and runs the one mode they ask for, whose result becomes the exit code.
 * Modules are registered before assets or saves are read.
 */
#include "app/Modules.h"
#include "app/Options.h"
#include "app/SaveTools.h"
#include "app/Session.h"
#include "app/Validator.h"
#include "app/WindowedGame.h"
#include "engine/data/DataFolder.h"
#include "engine/data/DataFolderLock.h"

#include <iostream>

using namespace furrow;

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Options::Parse(argc, argv, options, error)) {
        std::cerr << error << "\n" << Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << Options::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << Options::Version();
        return 0;
    }
    RegisterModules();
    // The count of failures is cut down to 0 or 1, as an exit status may keep only eight bits and
    // 256 would read as success.
    if (options.validate) return ValidateAssets(std::cout) == 0 ? 0 : 1;
    if (options.dumpSave) return DumpSave(*options.dumpSave, std::cout);
    if (options.checkSave) return CheckSave(*options.checkSave, std::cerr);
    // A game that saves holds its data folder: a second one would replace the first one's farm.
    if (options.dataDir) DataFolder::SetOverride(*options.dataDir);
    // Taken after the override, which decides the path, and held until the game returns.
    const DataFolderLock lock(DataFolder::Path());
    if (!lock.Held()) {
        std::cerr << "furrow: " << lock.Error() << "\n";
        return 3;
    }
    return options.headless ? RunHeadless(options) : RunWindowedGame(options);
}
