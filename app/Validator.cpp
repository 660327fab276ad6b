#include "app/Validator.h"

#include "engine/anim/AnimationAssets.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace furrow {

namespace {
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::is_directory(dir)) return out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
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
        if (!SceneFile::Build(world, scene, file, error)) {
            out << error << "\n";
            ++failed;
        }
    }
    failed += AnimationAssets::Validate(out, checked);
    out << "validated " << checked << " file(s), " << failed << " with errors\n";
    return failed;
}

} // namespace furrow
