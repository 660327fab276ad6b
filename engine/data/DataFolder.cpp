#include "engine/data/DataFolder.h"

#include "engine/data/Log.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace furrow {

namespace {

std::mutex overrideMutex;
std::filesystem::path overridePath;

// The XDG rules ignore unset, empty and relative values.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}

std::filesystem::path Resolve() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overridePath.empty()) return overridePath;
    }
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / "furrow";
    const char* home = AbsoluteEnv("HOME");
    if (!home) {
        // Services and some sandboxes run without HOME.
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    }
    if (home) return std::filesystem::path(home) / ".local" / "share" / "furrow";
    std::error_code ec;
    return std::filesystem::current_path(ec) / "furrow-data";
}

} // namespace

void DataFolder::SetOverride(const std::filesystem::path& path) {
    // Made absolute now so that a later change of working folder cannot move it.
    std::error_code ec;
    std::filesystem::path absolute = path.empty() ? path : std::filesystem::absolute(path, ec);
    std::lock_guard lock(overrideMutex);
    overridePath = ec ? path : absolute;
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path path = Resolve();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("cannot create data folder " + path.string() + ": " + ec.message());
    return path;
}

} // namespace furrow
