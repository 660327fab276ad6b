#pragma once
#include "tools/worldgen/Layout.h"

#include <functional>
#include <map>

namespace furrow::worldgen {

// The traffic cars' waypoint graph over the plan's roads: one lane each way
// on the right of the centre line, nodes every few metres, every lane end
// joined at its junction to the lanes leaving it, and a turn where a road
// ends on nothing.
class TrafficGraph {
public:
    static constexpr float kLaneOffset = 1.25f; // lane centre from the road's centre line
    static constexpr float kSetback = 4;        // lane ends stop short of a junction's middle
    static constexpr float kNodeSpacing = 12;   // longest stretch between nodes

    TrafficGraph(const MapPlan& plan, std::function<float(Vector2)> ground);

    TemplateFile File() const;

private:
    static constexpr const char* kJunctions = "Junctions"; // the group of junctions and turns
    static constexpr const char* kLights = "Lights";       // the group of traffic lights

    struct Node {
        std::string group, name;
        Vector2 at;
        std::vector<std::size_t> next;
        std::string junction; // path of the junction a car must hold to drive here
        bool waypoint;        // a junction's own object is not one
        bool action = false;  // cars that do actions pause here
        bool light = false;   // a traffic light's stop line
    };
    struct Lane {
        std::size_t first, last; // node indices
        Vector2 from, to;        // the junctions it runs between
        Vector2 startDir, endDir;
        int edge;
        char dir;
    };
    void AddEdge(const Road& road, int edge, const std::vector<Vector2>& points);
    void AddLane(const std::string& group, int edge, char dir, const std::vector<Vector2>& points);
    void JoinAtJunctions();
    // Marks the stops' lane ends, and the lights' stop lines with the light that switches them.
    void AddStopsAndLights();

    const MapPlan& plan_;
    std::function<float(Vector2)> ground_;
    std::vector<Node> nodes_;
    std::vector<Lane> lanes_;
    std::vector<Json> lights_;
    std::map<std::pair<float, float>, std::string> junctions_; // junction points and their objects' paths
    std::map<std::pair<float, float>, std::string> corners_; // sharp corners and the paths of what holds them
    int cornerCount_ = 0;
};

} // namespace furrow::worldgen
