#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace furrow::testing {

// The mission levels as the map plan's level table lists them.
struct LevelRow {
    struct Point {
        float x = 0, z = 0;
    };
    int level = 0;
    std::string kind;    // ItemType name
    std::string vehicle; // CarType name
    int quantity = 0;
    int reward = 0;
    std::optional<float> timer; // seconds
    Point start;
    float heading = 0; // degrees from north, clockwise
    std::string place;
    std::vector<Point> where; // the target, or a route's checkpoints then its finish
    bool route = false;
};

// Reads the "Mission levels" table of a map plan; throws on a malformed row.
std::vector<LevelRow> ReadLevelTable(const std::filesystem::path& readme);

} // namespace furrow::testing
