#pragma once
#include "tools/worldgen/MapPlan.h"

#include <map>
#include <string>
#include <vector>

namespace furrow::worldgen {

// A road resampled every couple of metres with the height its surface keeps:
// the ground smoothed along the road, level past the places it serves.
struct RoadProfile {
    const Road* road = nullptr;
    std::vector<Vector2> points;
    std::vector<float> heights;
    // Indices of the samples at the road's own points, in order.
    std::vector<std::size_t> corners;
    // Steepest grade between neighbouring samples (rise over run).
    float maxGrade = 0;
    Vector2 steepest;
};

// The terrain of a plan: the noise relief, levelled for the places and
// fields, with the roads cut into it.
class Relief {
public:
    // noise01 holds resolution x resolution values in 0..1, row by row along +Z.
    Relief(const MapPlan& plan, std::vector<float> noise01);

    const MapPlan& plan() const { return plan_; }
    // Metres, row by row along +Z from the south-west corner.
    const std::vector<float>& heights() const { return heights_; }
    float FlatHeight(const std::string& name) const { return flatHeights_.at(name); }
    const std::map<std::string, float>& flatHeights() const { return flatHeights_; }
    const std::vector<RoadProfile>& roads() const { return roads_; }

    // World x, z of grid point (i along X, j along Z).
    Vector2 GridPoint(int i, int j) const;
    // Distance to the nearest road centre line, in metres.
    float DistanceToRoad(Vector2 p) const;
    // Distance outside the nearest fully levelled flat; 0 inside one.
    float DistanceToFlat(Vector2 p) const;

private:
    float Bilinear(const std::vector<float>& grid, Vector2 p) const;
    void LevelFlats(const std::vector<float>& raw);
    void ProfileRoads();
    void CutRoads();
    // The level a road keeps near a flat, or false when no flat is near.
    bool NearFlat(Vector2 p, float reach, float& height) const;

    const MapPlan& plan_;
    int n_;
    float cell_;
    std::vector<float> heights_;
    std::map<std::string, float> flatHeights_;
    std::vector<RoadProfile> roads_;
};

} // namespace furrow::worldgen
