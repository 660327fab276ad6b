#include "tests/layers/IncludeLayers.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace furrow::testing {

namespace {

std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    return parts;
}

bool Under(const std::string& path, const char* top) { return Parts(path).front() == top; }

// The game folder of a path, or empty outside the game's folders.
std::string GameFolder(const std::string& path) {
    const auto parts = Parts(path);
    return parts.size() > 2 && parts[0] == "game" ? parts[1] : std::string();
}

std::set<std::string> Reach(const std::string& library, const Layers& layers) {
    std::set<std::string> reached;
    std::vector<std::string> todo{library};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        auto found = layers.links.find(next);
        if (found == layers.links.end()) continue;
        for (const std::string& link : found->second)
            if (reached.insert(link).second) todo.push_back(link);
    }
    return reached;
}

std::pair<std::string, std::string> Sorted(std::string a, std::string b) {
    if (b < a) std::swap(a, b);
    return {a, b};
}

} // namespace

std::string LibraryOf(const std::string& path) {
    const auto parts = Parts(path);
    if (parts.size() < 2) return {};
    if (parts[0] == "nrbf") return "furrow_nrbf";
    if (parts[0] == "engine" && parts.size() > 2) return "furrow_" + parts[1];
    if (parts[0] == "game") return parts.size() > 2 ? "furrow_game_" + parts[1] : "furrow_game";
    return {};
}

std::vector<std::string> LayerViolations(const std::vector<IncludeLine>& includes, const Layers& layers) {
    std::vector<std::string> found;
    std::map<std::string, std::set<std::string>> reach;
    std::set<std::pair<std::string, std::string>> folderIncludes;
    for (const IncludeLine& line : includes) {
        const std::string what = line.file + " includes " + line.included;
        const bool below = Under(line.file, "engine") || Under(line.file, "nrbf");
        if (below && (Under(line.included, "game") || Under(line.included, "app"))) {
            found.push_back(what + ": the engine and the codec never reach into the game");
            continue;
        }
        const std::string from = LibraryOf(line.file);
        const std::string to = LibraryOf(line.included);
        if (from.empty() || to.empty() || from == to) continue;
        if (!reach.contains(from)) reach[from] = Reach(from, layers);
        if (!reach[from].contains(to)) found.push_back(what + ": " + from + " does not link " + to);
        const std::string a = GameFolder(line.file), b = GameFolder(line.included);
        if (!a.empty() && !b.empty() && a != b) folderIncludes.insert({a, b});
    }
    std::set<std::pair<std::string, std::string>> mutual;
    for (const auto& [a, b] : folderIncludes)
        if (folderIncludes.contains({b, a})) mutual.insert(Sorted(a, b));
    for (const auto& [a, b] : mutual)
        if (!layers.listedPairs.contains({a, b}))
            found.push_back(
                "game/" + a + " and game/" + b +
                " include each other: list the pair with its reason in game/README.md, or cut one "
                "direction");
    for (const auto& [a, b] : layers.listedPairs)
        if (!mutual.contains({a, b}))
            found.push_back("game/README.md lists " + a + " <-> " + b +
                            ", which no longer include each other");
    return found;
}

std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<IncludeLine> lines;
    for (const char* top : {"engine", "nrbf", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string text; std::getline(in, text);)
                if (std::regex_search(text, match, include)) lines.push_back({file, match[1]});
        }
    }
    return lines;
}

std::map<std::string, std::set<std::string>> ReadLinks(const std::filesystem::path& file) {
    std::map<std::string, std::set<std::string>> links;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        std::stringstream words(text);
        std::string name;
        if (!(words >> name)) continue;
        auto& linked = links[name];
        for (std::string link; words >> link;)
            linked.insert(link);
    }
    return links;
}

std::set<std::pair<std::string, std::string>> ReadListedPairs(const std::filesystem::path& readme) {
    static const std::regex row(R"(^\|\s*(\w+)\s*<->\s*(\w+)\s*\|)");
    std::set<std::pair<std::string, std::string>> pairs;
    std::ifstream in(readme);
    std::smatch match;
    for (std::string text; std::getline(in, text);)
        if (std::regex_search(text, match, row)) pairs.insert(Sorted(match[1], match[2]));
    return pairs;
}

} // namespace furrow::testing
