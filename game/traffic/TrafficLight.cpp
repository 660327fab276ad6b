/*
 * Runs one clock round a fixed cycle and derives both ways' lights from it, so no other state has
 * to be kept in step. Start and each Update call Apply, which writes the result into the
 * waypoints, where the cars read it, and into the lamp colours.
 */
#include "game/traffic/TrafficLight.h"

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "game/traffic/Waypoint.h"

#include <cmath>

namespace furrow {

namespace {

void Show(const std::vector<Ref<GameObject>>& nodes, const std::vector<Ref<GameObject>>& lamps, bool red,
          Color redColor, Color greenColor) {
    for (const Ref<GameObject>& n : nodes)
        if (Waypoint* w = n ? n->GetComponent<Waypoint>() : nullptr) {
            // Cars stop only where both flags are set, so the node is marked here along with its
            // light.
            w->trafficNode = true;
            w->redLight = red;
        }
    for (const Ref<GameObject>& l : lamps)
        if (Renderer* r = l ? l->GetComponent<Renderer>() : nullptr) r->color = red ? redColor : greenColor;
}

std::string CheckAll(const std::vector<Ref<GameObject>>& list, const char* what, bool lamps) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Ref<GameObject>& go = list[i];
        std::string which = std::string(what) + " " + std::to_string(i);
        if (!go) return which + " is missing";
        if (!lamps && !go->GetComponent<Waypoint>()) return which + " (" + go->name() + ") is not a waypoint";
        if (lamps && !go->GetComponent<Renderer>()) return which + " (" + go->name() + ") draws nothing";
    }
    return {};
}

} // namespace

bool TrafficLight::SideRed() const {
    // With 20, 12 and 2 the cycle lasts 36: the main way is green before 20, the side way from 22
    // up to 34, and both are red in between and from 34 on.
    return clock < mainGreen + clearance || clock >= mainGreen + clearance + sideGreen;
}

std::string TrafficLight::CheckData() const {
    if (!(mainGreen > 0 && sideGreen > 0 && clearance >= 0)) return "the light needs green both ways";
    for (std::string fault :
         {CheckAll(mainNodes, "main node", false), CheckAll(sideNodes, "side node", false),
          CheckAll(mainLamps, "main lamp", true), CheckAll(sideLamps, "side lamp", true)})
        if (!fault.empty()) return fault;
    return {};
}

void TrafficLight::Start() { Apply(); }

void TrafficLight::Update() {
    // The remainder carries over, so 35.9 plus 0.2 becomes 0.1 and the cycle doesn't drift.
    clock = std::fmod(clock + Time::deltaTime(), Cycle());
    Apply();
}

void TrafficLight::Apply() const {
    Show(mainNodes, mainLamps, MainRed(), redColor, greenColor);
    Show(sideNodes, sideLamps, SideRed(), redColor, greenColor);
}

} // namespace furrow
