/*
 * Loads the asset files one after another, prints what is wrong with them and counts those that
 * failed. ValidateAssets takes the project, templates, scenes, animations and settings in that
 * order and carries on after an error, so one run can report several bad files. Each template and
 * scene gets a World of its own, so objects built from one file cannot disturb the check of the
 * next.
 */
#include "app/Validator.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/services/AdSettings.h"
#include "engine/services/SettingsFile.h"
#include "game/ads/StoreSettings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>

namespace furrow {

namespace {

namespace fs = std::filesystem;

// A folder that does not exist counts as one without files. The list is sorted because
// directory_iterator promises no order, and the report should read the same on each run.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) return out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

int CountComponents(const Scene& scene, const std::string& type) {
    int n = 0;
    for (auto& o : scene.objects())
        for (auto& c : o->components())
            n += c->type().name == type;
    return n;
}

// What the game needs of a scene it loads: the menu runs on its controller;
// every other scene is played as a farm, run by its in-game controller.
std::string CheckScene(const Scene& scene, const std::string& name) {
    const std::string needed = name == "menu" ? "MenuController" : "GameManager";
    int n = CountComponents(scene, needed);
    if (n == 1) return {};
    return "the scene needs exactly one " + needed + ", found " + std::to_string(n);
}

// Each settings file and what reads it.
template <class T> std::vector<std::string> ReadSettings(const fs::path& file) {
    T s;
    std::string error;
    // A file that cannot be read gives this one error; its values are looked at for problems only
    // after a good read.
    if (!SettingsFile::Read(file, s, error)) return {error};
    std::vector<std::string> out;
    for (auto& p : s.Problems())
        out.push_back(file.string() + ": " + p);
    return out;
}

using SettingsCheck = std::function<std::vector<std::string>(const fs::path&)>;
// A settings file needs an entry here to be accepted, as CheckSettings reports a name it does not
// find.
const std::vector<std::pair<std::string, SettingsCheck>>& SettingsReaders() {
    static const std::vector<std::pair<std::string, SettingsCheck>> readers{
        {"ads.json", ReadSettings<AdSettings>},
        {"store.json", ReadSettings<StoreSettings>},
    };
    return readers;
}

std::vector<std::string> CheckSettings(const fs::path& file) {
    for (auto& [name, check] : SettingsReaders())
        if (file.filename() == name) return check(file);
    return {file.string() + ": no part of the game reads this settings file"};
}

} // namespace

int ValidateAssets(std::ostream& out) {
    int failed = 0, checked = 0;
    std::string error;
    if (!SceneFile::LoadProject(error)) {
        out << error << "\n";
        ++failed;
    }
    for (auto& file : JsonFiles(Assets::Root() / "templates")) {
        World world;
        ++checked;
        if (!SceneFile::Template(world, file.stem().string(), error)) {
            out << error << "\n";
            ++failed;
        }
    }
    for (auto& file : JsonFiles(Assets::Root() / "scenes")) {
        World world;
        ++checked;
        // Built but never started: no game code runs while checking.
        Scene& scene = world.BeginBuild(world.activeScene());
        bool ok = SceneFile::Build(world, scene, file, error);
        if (ok) {
            // Only a scene that was built is searched for its controller. After a failed build,
            // error still holds the message from Build.
            std::string wrong = CheckScene(scene, file.stem().string());
            ok = wrong.empty();
            error = file.string() + ": " + wrong;
        }
        if (!ok) {
            out << error << "\n";
            ++failed;
        }
    }
    failed += AnimationAssets::Validate(out, checked);
    for (auto& file : JsonFiles(Assets::Root() / "settings")) {
        ++checked;
        auto problems = CheckSettings(file);
        for (auto& p : problems)
            out << p << "\n";
        // Adds 0 or 1: a file with three problems prints three lines but counts as one failed
        // file.
        failed += !problems.empty();
    }
    out << "validated " << checked << " file(s), " << failed << " with errors\n";
    return failed;
}

} // namespace furrow
