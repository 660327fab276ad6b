#pragma once
#include <filesystem>
#include <string>

namespace furrow {

// Where the game's data files are: scenes, templates, shaders, sounds.
class Assets {
public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path ScenePath(const std::string& name);
    static std::filesystem::path TemplatePath(const std::string& name);
    static std::filesystem::path ProjectPath();
};

} // namespace furrow
