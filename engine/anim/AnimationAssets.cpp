/*
 * Turns clip and controller names into shared, read-only objects loaded from JSON files. Both
 * kinds go through one cached loader that checks the name, reads the file and adds its path to
 * errors found in the content. Loading a controller looks its clips up by name through the same
 * loader, so controllers share clips. Scene data reaches this through the controller reference's
 * Read, and Validate runs it over the files on disk.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <map>

namespace furrow {

namespace {

std::filesystem::path FileOf(const char* kind, const std::string& name) {
    return AnimationAssets::Folder() / kind / (name + ".json");
}

// Files are read once per path, so tests with their own asset folder get their own.
template <class T, class Make>
std::shared_ptr<const T> Cached(const char* kind, const std::string& name, Make make) {
    static std::map<std::filesystem::path, std::shared_ptr<const T>> cache;
    // Dots and slashes are refused so that a name stays inside its kind's folder; "../walk" fails,
    // and so does "walk.v2".
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos)
        throw FieldError(std::string("\"") + name + "\" is not a " + kind + " name");
    const std::filesystem::path file = FileOf(kind, name);
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    Json doc;
    std::string error;
    if (!SceneFile::ReadJson(file, doc, error)) throw FieldError(error);
    try {
        // Stored only once made, so a file that failed is read again at the next request.
        auto made = std::make_shared<const T>(make(doc));
        cache.emplace(file, made);
        return made;
    } catch (const FieldError& e) {
        throw FieldError(file.string() + ": " + e.what());
    }
}

std::vector<std::string> Names(const char* kind) {
    std::vector<std::string> names;
    const std::filesystem::path dir = AnimationAssets::Folder() / kind;
    if (!std::filesystem::is_directory(dir)) return names;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the validation output the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::filesystem::path AnimationAssets::Folder() { return Assets::Root() / "animations"; }

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& name) {
    return Cached<AnimationClip>("clips", name,
                                 [&](const Json& doc) { return AnimationClip::FromJson(doc, name); });
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(const std::string& name) {
    return Cached<AnimatorController>("controllers", name, [&](const Json& doc) {
        return AnimatorController::FromJson(doc, name, [](const std::string& clip) { return Clip(clip); });
    });
}

int AnimationAssets::Validate(std::ostream& out, int& checked) {
    int failed = 0;
    auto check = [&](const char* kind, auto load) {
        for (const std::string& name : Names(kind)) {
            // Counted before loading, so failed files are included.
            ++checked;
            try {
                load(name);
            } catch (const FieldError& e) {
                out << e.what() << "\n";
                ++failed;
            }
        }
    };
    check("clips", [](const std::string& n) { Clip(n); });
    check("controllers", [](const std::string& n) { Controller(n); });
    return failed;
}

void FieldTraits<AnimatorControllerRef>::Read(AnimatorControllerRef& v, const Json& j, ReadContext&) {
    if (!j.is_string()) detail::WrongType(j, "a controller name");
    // The name is set before the lookup, so it has already changed if Controller throws.
    v.name = j.get<std::string>();
    v.controller = AnimationAssets::Controller(v.name);
}

} // namespace furrow
