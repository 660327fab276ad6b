#pragma once
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace furrow {

// One node of the traffic graph, on an object tagged "Node".
class Waypoint : public Component {
public:
    std::vector<Ref<GameObject>> possibleNodes; // where a car may drive on to
    bool actionNode = false;                    // cars that do actions pause here
    bool trafficNode = false;                   // the node belongs to a traffic light
    bool redLight = false;                      // with trafficNode every car pauses here
    // A node without successors ends the car's trip; only meant where marked.
    bool tripEnd = false;
    // The junction this node lies in: one car at a time drives to its nodes.
    Ref<GameObject> junction;

    template <class V> void Fields(V& v) {
        v("possibleNodes", possibleNodes);
        v("actionNode", actionNode);
        v("trafficNode", trafficNode);
        v("redLight", redLight);
        v("tripEnd", tripEnd);
        v("junction", junction);
    }

    // Every successor is a waypoint node, and the node leads on unless marked as an end.
    std::string CheckData() const;
};

} // namespace furrow
