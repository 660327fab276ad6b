#pragma once
#include <filesystem>

namespace furrow {

// Where the game keeps what must outlive a run (preferences, saves):
// $XDG_DATA_HOME/furrow, else $HOME/.local/share/furrow, unless overridden
// by --data-dir.
class DataFolder {
public:
    // An empty path drops the override.
    static void SetOverride(const std::filesystem::path& path);
    // Creates the folder when missing (a failure is logged, and the path is
    // still returned so that the write that follows reports the error).
    static std::filesystem::path Path();
};

} // namespace furrow
