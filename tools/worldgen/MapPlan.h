#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Terrain.h"

#include <string>
#include <vector>

namespace furrow::worldgen {

// An axis-aligned rectangle on the ground plane (x east, y of the vector is z north).
struct Rect {
    Vector2 min, max;
    Vector2 centre() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    // How far a point lies outside the rectangle; 0 inside.
    float DistanceOutside(Vector2 p) const;
    static Rect Around(Vector2 centre, Vector2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }
};

// Ground levelled for a place: flat over the rectangles, blending back into
// the hills over margin metres. A flat with a "sameAs" shares that flat's
// height, so neighbours that touch make one level plateau.
struct Flat {
    std::string name;
    std::vector<Rect> rects;
    float margin = 20;
    // 1 levels fully; less leaves some of the relief (the town on its hillside).
    float strength = 1;
    std::string sameAs;
    // A level chosen by hand; otherwise the mean of the ground covered.
    float level = -1;
};

enum class Surface { Gravel, Asphalt };

// A road through a list of points; points where roads meet are shared by both.
struct Road {
    std::string name;
    Surface surface = Surface::Gravel;
    std::vector<Vector2> points;
    bool closed = false;
};

// A cultivated field: ploughed ground with a headland track around it.
struct FieldPlan {
    std::string name;
    Rect area;
};

// A fence along points, open where a gate is (gates are given by their
// centre and width on one of the lines).
struct FencePlan {
    std::string name;
    std::vector<Vector2> points;
    bool closed = false;
    struct Gate {
        Vector2 centre;
        float width;
    };
    std::vector<Gate> gates;
};

// Where trees grow: a rectangle filled at a spacing, with some left out.
// The forest is the one to fell; belts line the map's edges, mostly
// conifers; copses are mixed clumps in the open.
enum class Wood { Forest, Belt, Copse };
struct WoodPlan {
    std::string name;
    Rect area;
    float spacing;
    float density; // share of spots that get a tree
    Wood kind;
};

// A row of town houses along a line, facing it from one side.
struct StreetPlan {
    std::string name;
    Vector2 from, to;
    float setback; // metres from the line to the house fronts, positive on the left
    float spacing;
};

// A junction whose traffic light lets the through road and the side roads go
// in turn; the light's pole stands at its corner.
struct LightPlan {
    Vector2 at;
    std::string mainRoad;
    Vector2 pole;
};

// Where traffic cars that do actions pause: the end of a road's lane at a point.
struct StopPlan {
    std::string road;
    Vector2 at;
};

struct MapPlan {
    float size = 512; // square, centred on the origin
    int resolution = 129;
    float heightScale = 40;
    TerrainNoise noise;
    float roadWidth = 5;
    std::vector<Flat> flats;
    std::vector<Road> roads;
    std::vector<FieldPlan> fields;
    std::vector<FencePlan> fences;
    std::vector<WoodPlan> woods;
    std::vector<StreetPlan> streets;
    std::vector<LightPlan> lights;
    std::vector<StopPlan> stops;
    // Named points of the map plan whose ground level the report gives.
    std::vector<std::pair<std::string, Vector2>> spots;
    // Roads lined with trees on both sides.
    std::vector<std::string> avenues;
    // Places kept clear of trees and houses, beyond the flats and roads.
    std::vector<Rect> clearings;
    unsigned seed = 1;

    // The relief before anything is levelled, in metres.
    float RawHeight(Vector2 p, float noise01) const;

    // The farm of the game scene "game" (see assets/scenes/README.md).
    static MapPlan Farm();
};

} // namespace furrow::worldgen
