#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace furrow::testing {

// One #include "..." line of a source file, both paths from the top of the
// tree ("engine/core/World.cpp" includes "engine/data/Log.h").
struct IncludeLine {
    std::string file;
    std::string included;
};

// What the layers allow: the libraries each library links directly, and the
// pairs of game folders that may include each other.
struct Layers {
    std::map<std::string, std::set<std::string>> links;
    std::set<std::pair<std::string, std::string>> listedPairs; // each pair sorted
};

// The library a path belongs to: "engine/core/X.h" -> "furrow_core",
// "game/fields/X.h" -> "furrow_game_fields", "game/GameTypes.cpp" ->
// "furrow_game", "nrbf/X.h" -> "furrow_nrbf"; empty for anything else.
std::string LibraryOf(const std::string& path);

// Every way the include lines break the layers, one readable line each:
// engine/ or nrbf/ including game/ or app/, a library including one it does
// not link (directly or through its links), a pair of game folders
// including each other that is not listed, and a listed pair that no longer
// includes each other.
std::vector<std::string> LayerViolations(const std::vector<IncludeLine>& includes, const Layers& layers);

// The include lines of every .h and .cpp under engine/, nrbf/ and game/.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root);
// "name link link..." lines as CMake writes them for this test.
std::map<std::string, std::set<std::string>> ReadLinks(const std::filesystem::path& file);
// The rows "| a <-> b | why |" of the table in game/README.md.
std::set<std::pair<std::string, std::string>> ReadListedPairs(const std::filesystem::path& readme);

} // namespace furrow::testing
