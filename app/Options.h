#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace furrow {

struct Options {
    bool headless = false;
    bool validate = false;
    std::optional<std::string> script;
    std::optional<std::string> dataDir;
    std::optional<std::string> dumpSave;
    std::optional<std::string> checkSave;
    std::uint32_t seed = 1;
    std::string startScene = "menu";
    // --help and --version: printed by main, which then exits 0.
    bool help = false;
    bool version = false;
    // The window's size in pixels, or the whole screen.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;

    // Fails with a usage text on a bad command line.
    static bool Parse(int argc, char** argv, Options& out, std::string& error);
    static const char* Usage();
    static const char* Version();
};

} // namespace furrow
