/*
 * Checks a light that lets two groups of waypoints go in turn, with both red for a while after
 * each green. The light sets the redLight flag of its waypoints and the colour of its lamps, and
 * the first test runs frames into a second cycle to see that both follow the same timing. The
 * second test gives CheckData one faulty setting after another.
 */
#include "game/traffic/TrafficLight.h"
#include "engine/render/MeshRenderer.h"
#include "tests/traffic/TrafficFixture.h"

namespace furrow::testing {
namespace {

using TrafficLightTest = TrafficFixture;

TEST_F(TrafficLightTest, TheWaysTakeTurnsWithRedBothWaysBetweenAndTheLampsFollow) {
    GameObject& main = Node("Main", {0, 0, 0});
    GameObject& side = Node("Side", {10, 0, 0});
    GameObject& mainLamp = world_->CreateObject("MainLamp");
    GameObject& sideLamp = world_->CreateObject("SideLamp");
    mainLamp.AddComponent<MeshRenderer>();
    sideLamp.AddComponent<MeshRenderer>();
    TrafficLight& light = world_->CreateObject("Light").AddComponent<TrafficLight>();
    light.mainNodes = {&main};
    light.sideNodes = {&side};
    light.mainLamps = {&mainLamp};
    light.sideLamps = {&sideLamp};
    light.mainGreen = 4;
    light.sideGreen = 2;
    // The clearance follows each green, so the cycle is 4 + 1 + 2 + 1 = 8 s: main is green until
    // 4, side from 5 until 7, and both are red in between.
    light.clearance = 1;
    EXPECT_EQ(light.CheckData(), "");
    const Waypoint& m = *main.GetComponent<Waypoint>();
    const Waypoint& s = *side.GetComponent<Waypoint>();
    // Seconds into the cycle of 8 and which ways are red then; the second lap repeats the first.
    struct Case {
        double at;
        bool mainRed, sideRed;
    } cases[] = {{0.5, false, true}, {3.9, false, true}, {4.5, true, true},  {5.5, true, false},
                 {6.9, true, false}, {7.5, true, true},  {8.5, false, true}, {13.5, true, false}};
    // Time is counted by the frames run and never goes back, so the cases must be in rising order.
    // They keep at least 0.1 s, or five frames, away from a change, so a frame of overshoot does
    // not matter.
    double now = 0;
    Frames(1);
    now += kFrame;
    for (const Case& c : cases) {
        while (now < c.at) {
            Frames(1);
            now += kFrame;
        }
        // The test never sets trafficNode itself; the light has to mark the nodes it controls.
        EXPECT_TRUE(m.trafficNode && s.trafficNode);
        EXPECT_EQ(m.redLight, c.mainRed) << c.at;
        EXPECT_EQ(s.redLight, c.sideRed) << c.at;
        EXPECT_EQ(mainLamp.GetComponent<MeshRenderer>()->color,
                  c.mainRed ? light.redColor : light.greenColor);
        EXPECT_EQ(sideLamp.GetComponent<MeshRenderer>()->color,
                  c.sideRed ? light.redColor : light.greenColor);
    }
}

TEST_F(TrafficLightTest, ChecksItsNodesLampsAndCycle) {
    GameObject& plain = world_->CreateObject("Plain");
    GameObject& node = Node("Node", {0, 0, 0});
    TrafficLight& light = world_->CreateObject("Light").AddComponent<TrafficLight>();
    light.mainNodes = {&plain};
    EXPECT_NE(light.CheckData().find("is not a waypoint"), std::string::npos);
    // Each fault is mended before the next is made, so that a message can be put down to one
    // cause.
    light.mainNodes = {&node};
    light.sideLamps = {&plain};
    EXPECT_NE(light.CheckData().find("draws nothing"), std::string::npos);
    light.sideLamps = {};
    light.sideGreen = 0;
    EXPECT_NE(light.CheckData(), "");
}

} // namespace
} // namespace furrow::testing
