#pragma once
#include "engine/core/WorldSystem.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace furrow {

class CarAI;
class GameObject;
class World;

// Watches the traffic frame by frame once switched on: a driving car off the
// lanes of the waypoint graph, overlapping another car, moving into the
// player's vehicle, more bots out than the controller's maximum, a traffic car made
// or destroyed in the pool, or one driving on through a red light is a fault; the
// first one is kept. It counts the cars that stood at a red light, those of them
// that drove on at green, and the pauses at action nodes.
class TrafficWatch : public WorldSystem {
public:
    // Farthest a car may stray from the links of the graph: half a lane, and
    // the corners it cuts on its way round a node.
    static constexpr float kOffGraph = 1.6f;

    explicit TrafficWatch(World& world) : world_(world) {}
    void Start();
    void EndFrame() override;
    // {on, frames, fault, cars, driven, mostOut, offGraph, redStops, greenGoes, actionPauses}
    nlohmann::json Summary() const;

private:
    struct Link {
        float ax, az, bx, bz;
    };
    void Check();
    void CheckStops(const CarAI& car);
    void Fault(const std::string& what);

    World& world_;
    bool on_ = false;
    long frames_ = 0;
    std::string fault_;
    std::vector<Link> links_;
    std::map<const CarAI*, std::array<float, 3>> last_;
    std::vector<const CarAI*> seen_;
    int pooled_ = 0, mostOut_ = 0;
    float worst_ = 0, driven_ = 0;
    // What each car was making for at the last frame it drove, and whether it stood there.
    struct Stop {
        long frame = -1;
        const GameObject* node = nullptr;
        bool red = false, held = false;
        const GameObject* pausedAt = nullptr;
    };
    std::map<const CarAI*, Stop> stops_;
    int redStops_ = 0, greenGoes_ = 0, actionPauses_ = 0;
};

} // namespace furrow
