#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace furrow {

// A junction's traffic light: the through road and the side roads take turns
// on a fixed cycle of game time, with a moment of red both ways between. It
// sets the red light of the nodes each way comes in by and the colour of the
// lamps that face them.
class TrafficLight : public Component {
public:
    std::vector<Ref<GameObject>> mainNodes, sideNodes; // where each way's cars stop
    std::vector<Ref<GameObject>> mainLamps, sideLamps; // what each way's drivers see
    float mainGreen = 20;                              // seconds of green for the through road
    float sideGreen = 12;                              // and for the side roads
    float clearance = 2;                               // red both ways while the junction clears
    Color redColor = Color(0.95f, 0.12f, 0.08f);
    Color greenColor = Color(0.15f, 0.9f, 0.3f);
    float clock = 0; // seconds into the cycle

    template <class V> void Fields(V& v) {
        v("mainNodes", mainNodes);
        v("sideNodes", sideNodes);
        v("mainLamps", mainLamps);
        v("sideLamps", sideLamps);
        v("mainGreen", mainGreen);
        v("sideGreen", sideGreen);
        v("clearance", clearance);
        v("redColor", redColor);
        v("greenColor", greenColor);
        v("clock", clock);
    }

    bool MainRed() const { return clock >= mainGreen; }
    bool SideRed() const;
    // Every stop node is a waypoint, every lamp has a renderer, and the cycle has some length.
    std::string CheckData() const;

    void Start() override;
    void Update() override;

private:
    void Apply() const;
    float Cycle() const { return mainGreen + sideGreen + 2 * clearance; }
};

} // namespace furrow
