/*
 * Drives traffic cars over small graphs of waypoints and checks how they choose nodes, stop, wait
 * and set off again. A test lays out and links its nodes, calls StartBots, creates a car and calls
 * its Init, and only then advances frames, because the car already has its first node when Init
 * returns. Fifty frames make one second of game time. Tests that loop over cases call Reset first,
 * so each pass builds its own nodes and cars and no reference is kept from the pass before.
 */
#include "tests/traffic/TrafficFixture.h"

namespace furrow::testing {
namespace {

using CarAITest = TrafficFixture;

TEST_F(CarAITest, DrivesAtItsOwnSpeedFromNodeToNode) {
    GameObject& a = Node("A", {0, 0, 20});
    GameObject& b = Node("B", {0, 0, 60});
    Link(a, {&b});
    Link(b, {&a});
    StartBots();
    CarAI& car = Car("Car", {0, 0, 0});
    car.Init();
    EXPECT_EQ(car.curNode.get(), &a);
    EXPECT_EQ(car.speed, 5);
    EXPECT_EQ(car.defSpeed, 5);
    Frames(50);
    // One second at 5 m/s, straight on: no forces, no drift.
    EXPECT_NEAR(car.transform().position().z, 5, 0.15f);
    EXPECT_NEAR(car.transform().position().x, 0, 1e-3f);
    ASSERT_TRUE(FramesUntil([&] { return car.curNode.get() == &b; }));
    // The node just reached becomes the previous one, which is what the ban on backtracking is
    // judged by.
    EXPECT_EQ(car.preNode.get(), &a);
    EXPECT_NEAR(car.transform().position().z, 17, 0.2f); // reached 3 m short of the node
}

// The limit of three metres is inclusive: at 3.0 the car moves on to the next node within a frame,
// at 3.01 it keeps the first.
TEST_F(CarAITest, ANodeThreeMetresAwayIsReachedAndOneAFractionFartherIsNot) {
    for (float distance : {3.0f, 3.01f}) {
        Reset();
        GameObject& near = Node("Near", {0, 0, distance});
        GameObject& next = Node("Next", {0, 0, 40});
        Link(near, {&next});
        Link(next, {&near});
        StartBots();
        // The last argument is the speed. At 0 the car stays put, so the distance tested is
        // exactly the one laid out.
        CarAI& car = Car("Car", {0, 0, 0}, 0, 0);
        car.Init();
        Frames(1);
        EXPECT_EQ(car.curNode.get(), distance <= 3 ? &next : &near) << distance;
    }
}

TEST_F(CarAITest, APlayerInTheTriggerFreezesTheCarUntilTwoSecondsAfterItLeft) {
    // The node lies off to the side, so a car that merely stopped would still turn towards it and
    // fail the rotation check.
    GameObject& a = Node("A", {20, 0, 20});
    Link(a, {&Node("B", {40, 0, 40})});
    // Node B was created inside the call above and has no name here, so it is reached through A's
    // first link and linked back to A.
    Link(*a.GetComponent<Waypoint>()->possibleNodes[0], {&a});
    StartBots();
    CarAI& car = Car("Car", {0, 0, 0});
    car.Init();
    GameObject& player = Player({0, 0.5f, 4});
    Frames(5);
    EXPECT_TRUE(car.playerCloseToCar);
    EXPECT_EQ(car.speed, 0);
    const Quaternion facing = car.transform().rotation();
    const Vector3 at = car.transform().position();
    Frames(50);
    EXPECT_EQ(car.transform().position(), at);
    EXPECT_EQ(car.transform().rotation(), facing); // frozen: not even turning towards the node
    player.transform().SetPosition({0, 0.5f, -60});
    Frames(5);
    EXPECT_FALSE(car.playerCloseToCar);
    // With the five frames before, at most 95 frames or 1.9 s have passed since the player left,
    // so the car must still stand. The next 15 bring it to 2.2 s, when it must be moving.
    Frames(90); // 1.8 s of clear road
    EXPECT_EQ(car.speed, 0);
    Frames(15);
    EXPECT_EQ(car.speed, car.defSpeed);
}

TEST_F(CarAITest, StopsBehindASolidTrafficCarButNotBehindATrigger) {
    for (bool trigger : {false, true}) {
        Reset();
        GameObject& far = Node("Far", {0, 0, 200});
        GameObject& back = Node("Back", {0, 0, -200});
        Link(far, {&back});
        Link(back, {&far});
        StartBots();
        CarAI& car = Car("Car", {0, 0, 0});
        CarAI& ahead = Car("Ahead", {0, 0, 9}, 0, 0);
        car.Init();
        // Switching off the component stops the car ahead from acting, while its collider stays
        // for the other car to detect.
        ahead.SetEnabled(false); // parked, its box on
        ahead.GetComponentInChildren<BoxCollider>()->SetIsTrigger(trigger);
        Frames(25);
        if (trigger) {
            // At 5 m/s, 25 frames cover about 2.5 m, so more than 2 m means the car was not held
            // up.
            EXPECT_GT(car.transform().position().z, 2) << "a trigger is no obstacle";
        } else {
            EXPECT_EQ(car.speed, 0);
            EXPECT_EQ(car.trafficCar.get(), &ahead);
            // The obstacle is noticed almost at once, leaving no room for more than a frame or two
            // of driving.
            EXPECT_LT(car.transform().position().z, 0.2f);
        }
    }
}

// The car starts on A, goes to B, and finds there only the link back to A. With backtracking
// allowed it turns round and makes for A; without it the car has no next node and its object is
// switched off.
TEST_F(CarAITest, WithoutBacktrackingAndOnlyTheWayBackTheTripEnds) {
    for (bool dontBackTrack : {false, true}) {
        Reset();
        GameObject& a = Node("A", {0, 0, 0});
        GameObject& b = Node("B", {0, 0, 30});
        Link(a, {&b});
        Link(b, {&a});
        StartBots();
        CarAI& car = Car("Car", {0, 0, 0});
        car.dontBackTrack = dontBackTrack;
        car.Init();
        ASSERT_TRUE(FramesUntil([&] { return car.preNode.get() == &b; }));
        // Ten draws all hit the node just left: no next node, and the car is off a frame later.
        EXPECT_EQ(car.curNode.get() == nullptr, dontBackTrack);
        Frames(1);
        if (dontBackTrack) {
            EXPECT_FALSE(car.gameObject().activeSelf());
        } else {
            EXPECT_TRUE(car.gameObject().activeSelf());
            EXPECT_EQ(car.curNode.get(), &a);
        }
    }
}

// A pause needs both an action node and a car that does actions; the other two cases each lack one
// of them.
TEST_F(CarAITest, ActionNodesPauseOnlyCarsThatDoActions) {
    struct Case {
        bool actionNode, doesActions, pauses;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        Reset();
        GameObject& stop = Node("Stop", {0, 0, 10});
        GameObject& on = Node("On", {0, 0, 100});
        Link(stop, {&on});
        Link(on, {&stop});
        stop.GetComponent<Waypoint>()->actionNode = c.actionNode;
        StartBots();
        CarAI& car = Car("Car", {0, 0, 0});
        car.doesActions = c.doesActions;
        car.Init();
        // The car takes its next node on reaching the stop even when it pauses, so this wait ends
        // in all three cases and only the speed afterwards tells them apart.
        ASSERT_TRUE(FramesUntil([&] { return car.curNode.get() == &on; }));
        Frames(10);
        EXPECT_EQ(car.speed == 0, c.pauses) << c.actionNode << c.doesActions;
    }
}

TEST_F(CarAITest, ARedLightHoldsEveryCarBeforeItsNodeUntilGreen) {
    // A light node's red only counts with trafficNode: a stray flag stops nobody.
    for (bool trafficNode : {true, false}) {
        Reset();
        GameObject& stop = Node("Stop", {0, 0, 10});
        GameObject& on = Node("On", {0, 0, 100});
        Link(stop, {&on});
        Link(on, {&stop});
        Waypoint& light = *stop.GetComponent<Waypoint>();
        light.trafficNode = trafficNode;
        light.redLight = true;
        StartBots();
        CarAI& car = Car("Car", {0, 0, 0});
        car.Init();
        if (!trafficNode) {
            EXPECT_TRUE(FramesUntil([&] { return car.curNode.get() == &on; }));
            // The stray red flag has been shown to have no effect, and the checks below are only
            // for a real light.
            continue;
        }
        ASSERT_TRUE(FramesUntil([&] { return car.AtRedLight(); }));
        // Long past any pause: still standing at the line, still making for the light.
        Frames(1500);
        // After 1500 frames, or 30 s, the car still has the light as its current node, so the red
        // light holds the switch to the next node as well as the speed.
        EXPECT_EQ(car.speed, 0);
        EXPECT_EQ(car.curNode.get(), &stop);
        // The car stops where a node counts as reached, 3 m before z = 10. One frame at 5 m/s is
        // 0.1 m, so the tolerance covers where in that step it halts.
        EXPECT_NEAR(car.transform().position().z, 7.05f, 0.06f);
        light.redLight = false;
        ASSERT_TRUE(FramesUntil([&] { return car.curNode.get() == &on; }, 2));
        // It sets off once the way has been clear for two seconds.
        Frames(95);
        // 95 frames are 1.9 s after the node was passed, just inside the two-second wait.
        EXPECT_EQ(car.speed, 0);
        ASSERT_TRUE(FramesUntil([&] { return car.speed == car.defSpeed; }, 10));
    }
}

TEST_F(CarAITest, ABotBackFromThePoolStartsAfresh) {
    GameObject& a = Node("A", {0, 0, 30});
    GameObject& b = Node("B", {0, 0, 90});
    Link(a, {&b});
    Link(b, {&a});
    StartBots();
    CarAI& car = Car("Car", {0, 0, 0});
    car.Init();
    GameObject& player = Player({0, 0.5f, 5});
    Frames(10);
    ASSERT_TRUE(car.playerCloseToCar);
    // The object goes inactive with the flag for a close player still set, so Init has to clear
    // what the last trip left behind.
    car.gameObject().SetActive(false); // recycled with the player beside it
    // The player moves far from the new starting point, so a flag found set later could only be
    // left over.
    player.transform().SetPosition({0, 0.5f, -80});
    Frames(5);
    car.gameObject().SetActive(true);
    car.transform().SetPosition({0, 0, 70});
    car.Init();
    EXPECT_FALSE(car.playerCloseToCar);
    EXPECT_FALSE(car.waitForMove);
    Frames(50);
    // One second at 5 m/s from z = 70 ends near 75. A car that first sat out the two-second wait
    // would still be at 70.
    EXPECT_GT(car.transform().position().z, 74);
}

} // namespace
} // namespace furrow::testing
