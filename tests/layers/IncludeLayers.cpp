/*
 * Finds include lines that break the agreed layering of the source tree. ReadIncludes, ReadLinks
 * and ReadListedPairs gather the facts from disk, and LayerViolations compares them without
 * touching any file, so it can also be run on made-up input. Paths are mapped to library names by
 * their leading folders, and an include is accepted when the including library links the other one
 * directly or through a chain of links. Pairs of game folders are kept in sorted order throughout,
 * so that a pair has one spelling whichever side is named first.
 */
#include "tests/layers/IncludeLayers.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace furrow::testing {

namespace {

// A reading position in one line. The lines are read by hand: GCC 12's
// <regex> does not build warning-free in the sanitized build.
struct Cursor {
    // The part not yet read. It is a view into the caller's line, so that string must outlive the
    // cursor.
    std::string_view rest;

    void Blanks() {
        // The cast is needed because std::isspace is undefined for negative values, which a plain
        // char can hold for bytes outside ASCII.
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
            rest.remove_prefix(1);
    }
    // Skips blanks and then the token. When the token is not there the blanks are still gone, but
    // nothing else is, so another token could be tried.
    bool Take(std::string_view token) {
        Blanks();
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }
    // Letters, digits and underscores; empty when none.
    std::string Word() {
        Blanks();
        std::size_t n = 0;
        while (n < rest.size() && (std::isalnum(static_cast<unsigned char>(rest[n])) || rest[n] == '_'))
            ++n;
        std::string word(rest.substr(0, n));
        rest.remove_prefix(n);
        return word;
    }
};

// The file a line names in `#include "..."`.
std::optional<std::string> QuotedInclude(std::string_view line) {
    Cursor c{line};
    // Blanks are allowed between the pieces, so "#  include" with spaces is read too. An include
    // in angle brackets stops at the missing quote and is left out.
    if (!c.Take("#") || !c.Take("include") || !c.Take("\"")) return std::nullopt;
    const std::size_t end = c.rest.find('"');
    if (end == 0 || end == std::string_view::npos) return std::nullopt;
    return std::string(c.rest.substr(0, end));
}

// The two folders of a table row `| a <-> b |`.
std::optional<std::pair<std::string, std::string>> ListedPair(std::string_view line) {
    Cursor c{line};
    // Checked without skipping blanks, so a table row has to begin in the first column.
    if (!c.rest.starts_with("|")) return std::nullopt;
    c.rest.remove_prefix(1);
    std::string a = c.Word();
    // Heading and ruler rows of the table drop out here, as they lack a word followed by an arrow.
    // Text after the second bar, such as the reason, is not looked at.
    if (a.empty() || !c.Take("<->")) return std::nullopt;
    std::string b = c.Word();
    if (b.empty() || !c.Take("|")) return std::nullopt;
    return std::pair{std::move(a), std::move(b)};
}

// Splits at slashes: "game/fields/X.h" gives "game", "fields" and "X.h". An empty path gives no
// parts.
std::vector<std::string> Parts(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    return parts;
}

// The path must not be empty, since front() needs at least one part.
bool Under(const std::string& path, const char* top) { return Parts(path).front() == top; }

// The game folder of a path, or empty outside the game's folders.
std::string GameFolder(const std::string& path) {
    const auto parts = Parts(path);
    // More than two parts are required because the last one is the file itself:
    // "game/GameTypes.cpp" lies in no folder of the game.
    return parts.size() > 2 && parts[0] == "game" ? parts[1] : std::string();
}

// Collects the libraries that can be reached over links, working through a list of those still to
// visit. The starting library is in the result just when a cycle leads back to it.
std::set<std::string> Reach(const std::string& library, const Layers& layers) {
    std::set<std::string> reached;
    std::vector<std::string> todo{library};
    while (!todo.empty()) {
        // A copy, because pop_back destroys the element it came from.
        const std::string next = todo.back();
        todo.pop_back();
        auto found = layers.links.find(next);
        if (found == layers.links.end()) continue;
        for (const std::string& link : found->second)
            if (reached.insert(link).second) todo.push_back(link);
    }
    // Linked libraries without an entry of their own are still counted as reached; they merely
    // lead no further.
    return reached;
}

std::pair<std::string, std::string> Sorted(std::string a, std::string b) {
    if (b < a) std::swap(a, b);
    return {a, b};
}

} // namespace

std::string LibraryOf(const std::string& path) {
    const auto parts = Parts(path);
    // A file at the top of the tree belongs to no library.
    if (parts.size() < 2) return {};
    if (parts[0] == "nrbf") return "furrow_nrbf";
    if (parts[0] == "engine" && parts.size() > 2) return "furrow_" + parts[1];
    if (parts[0] == "game") return parts.size() > 2 ? "furrow_game_" + parts[1] : "furrow_game";
    return {};
}

std::vector<std::string> LayerViolations(const std::vector<IncludeLine>& includes, const Layers& layers) {
    std::vector<std::string> found;
    // Reach results by including library, so that the links are walked once per library and not
    // once per include line.
    std::map<std::string, std::set<std::string>> reach;
    std::set<std::pair<std::string, std::string>> folderIncludes;
    for (const IncludeLine& line : includes) {
        const std::string what = line.file + " includes " + line.included;
        const bool below = Under(line.file, "engine") || Under(line.file, "nrbf");
        if (below && (Under(line.included, "game") || Under(line.included, "app"))) {
            found.push_back(what + ": the engine and the codec never reach into the game");
            // Reported once under the stricter rule; going on would add a missing link for the
            // same line.
            continue;
        }
        const std::string from = LibraryOf(line.file);
        const std::string to = LibraryOf(line.included);
        // Paths that belong to no library are not judged, and a library may include its own files
        // freely.
        if (from.empty() || to.empty() || from == to) continue;
        if (!reach.contains(from)) reach[from] = Reach(from, layers);
        if (!reach[from].contains(to)) found.push_back(what + ": " + from + " does not link " + to);
        const std::string a = GameFolder(line.file), b = GameFolder(line.included);
        // Kept with its direction, includer first, because the next step has to see whether the
        // opposite direction occurs as well.
        if (!a.empty() && !b.empty() && a != b) folderIncludes.insert({a, b});
    }
    // Both (fields, gameflow) and (gameflow, fields) pass the test below, and sorting folds them
    // into one entry, so the pair is reported once.
    std::set<std::pair<std::string, std::string>> mutual;
    for (const auto& [a, b] : folderIncludes)
        if (folderIncludes.contains({b, a})) mutual.insert(Sorted(a, b));
    for (const auto& [a, b] : mutual)
        if (!layers.listedPairs.contains({a, b}))
            found.push_back(
                "game/" + a + " and game/" + b +
                " include each other: list the pair with its reason in game/README.md, or cut one "
                "direction");
    // The reverse check keeps the table from going stale. It relies on listed pairs being sorted,
    // as an unsorted one would never match an entry of mutual.
    for (const auto& [a, b] : layers.listedPairs)
        if (!mutual.contains({a, b}))
            found.push_back("game/README.md lists " + a + " <-> " + b +
                            ", which no longer include each other");
    return found;
}

std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root) {
    std::vector<IncludeLine> lines;
    // The iterator throws if one of these folders is missing, so a wrong root does not pass as an
    // empty tree.
    for (const char* top : {"engine", "nrbf", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // Relative to the root and with forward slashes on every platform, which is the form
            // Parts splits and the include lines themselves use.
            const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            for (std::string text; std::getline(in, text);)
                if (auto included = QuotedInclude(text)) lines.push_back({file, *included});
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
        // Creates the entry even when no links follow the name, so a library that links nothing is
        // still known to the map.
        auto& linked = links[name];
        for (std::string link; words >> link;)
            linked.insert(link);
    }
    return links;
}

std::set<std::pair<std::string, std::string>> ReadListedPairs(const std::filesystem::path& readme) {
    std::set<std::pair<std::string, std::string>> pairs;
    // A file that cannot be opened gives an empty set and no error, so the caller has to check
    // that something was read.
    std::ifstream in(readme);
    for (std::string text; std::getline(in, text);)
        if (auto pair = ListedPair(text)) pairs.insert(Sorted(pair->first, pair->second));
    return pairs;
}

} // namespace furrow::testing
