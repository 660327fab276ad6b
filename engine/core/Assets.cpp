/*
 * Builds the paths of data files under one root folder shared by the whole process.
 */
#include "engine/core/Assets.h"

#include <cstdlib>

namespace furrow {

namespace {
std::filesystem::path& RootStore() {
    // Settled once, on first use: the environment variable wins over the compiled-in folder, and
    // without either the root is relative to the working directory. SetRoot can still replace it
    // later.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("FURROW_ASSETS")) return std::filesystem::path(env);
#ifdef FURROW_ASSETS_DIR
        return std::filesystem::path(FURROW_ASSETS_DIR);
#else
        return std::filesystem::path("assets");
#endif
    }();
    return root;
}
} // namespace

std::filesystem::path Assets::Root() { return RootStore(); }
void Assets::SetRoot(std::filesystem::path root) { RootStore() = std::move(root); }
std::filesystem::path Assets::ScenePath(const std::string& name) {
    return Root() / "scenes" / (name + ".json");
}
std::filesystem::path Assets::TemplatePath(const std::string& name) {
    return Root() / "templates" / (name + ".json");
}
std::filesystem::path Assets::ProjectPath() { return Root() / "project.json"; }

} // namespace furrow
