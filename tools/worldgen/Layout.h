#pragma once
#include "tools/worldgen/Relief.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace furrow {
class Terrain;
}

namespace furrow::worldgen {

// Keys stay in the order they were written.
using Json = nlohmann::ordered_json;

// A template file the generator writes: its root object's name and groups
// of instances under it, or a root with components of its own.
struct TemplateFile {
    std::string name;
    Json root; // everything but the children
    std::vector<std::pair<std::string, std::vector<Json>>> groups;
    // The text of the file: one instance a line, so diffs stay readable.
    std::string Text() const;
};

// Everything placed on the terrain: roads, trees, fences, town houses and
// the field grounds, each a template of instances of the hand-made pieces.
class Layout {
public:
    Layout(const Relief& relief, const Terrain& terrain);

    std::vector<TemplateFile> Files() const;
    // Notes for the map plan: levels of the places, road grades, checks.
    std::string Report() const;

private:
    TemplateFile TerrainFile() const;
    TemplateFile RoadsFile() const;
    TemplateFile FieldsFile() const;
    TemplateFile FencesFile() const;
    TemplateFile TownFile() const;
    TemplateFile TreesFile(bool forest) const;
    void PlaceHouses();
    void PlaceTrees();
    float Ground(Vector2 p) const;
    float RoadSurface(const TemplateFile& roads, Vector2 p) const;
    bool Clear(Vector2 p, float radius) const;

    struct Placed {
        std::string group, kind;
        Vector2 at;
        float y, yaw, scale;
    };
    const Relief& relief_;
    const Terrain& terrain_;
    std::vector<Placed> houses_;
    std::vector<Placed> trees_;
    std::vector<std::pair<Vector2, float>> houseSpots_; // centre and radius, kept clear of trees
};

} // namespace furrow::worldgen
