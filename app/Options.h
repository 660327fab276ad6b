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

    // Fails with a usage text on a bad command line.
    static bool Parse(int argc, char** argv, Options& out, std::string& error);
    static const char* Usage();
};

} // namespace furrow
