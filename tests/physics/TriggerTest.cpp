/*
 * Records trigger and collision callbacks as lines of text, such as "enter Ball", and compares
 * these logs with the sequence expected on one or both sides of a pair. A typical test places a
 * trigger box and a body in a fresh world, adds probes, runs some physics steps and then reads the
 * logs. Changes() leaves out the stays and serves where only entering and leaving matter, while
 * the full log is used where the number of steps counts. Several tests end an overlap by switching
 * off, disabling or destroying one side, and the last one covers solid contact.
 */
#include "ContactProbe.h"
#include "tests/support/PhysicsScene.h"

#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

using namespace furrow;
using namespace furrow::testing;

namespace {

using Log = std::vector<std::string>;

// Enter first, then only stays, then one exit.
void ExpectVisit(const Log& log, const std::string& other, int minStays) {
    // front() and back() need a log that is not empty. A failure here leaves only this helper; the
    // calling test goes on with its next line.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "enter " + other);
    EXPECT_EQ(log.back(), "exit " + other);
    for (std::size_t i = 1; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i], "stay " + other) << "at " << i;
    // Without the enter and the exit only stays remain: a log of 7 lines holds 5.
    EXPECT_GE(static_cast<int>(log.size()) - 2, minStays);
}

TEST(Triggers, FallingBallEntersStaysAndExitsOnBothSides) {
    World w;
    // The gate reaches from y = 4.5 to 5.5. With its radius of 0.25 the ball overlaps it while its
    // centre falls from 5.75 to 4.25.
    auto& gate = MakeBox(w, "Gate", {0, 5, 0}, {4, 1, 4}, true);
    auto& gateProbe = gate.AddComponent<ContactProbe>();
    auto& ball = MakeBall(w, "Ball", {0, 8, 0}, 0.25f);
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    Steps(w, 100);
    ExpectVisit(gateProbe.log, "Ball", 5);
    ExpectVisit(ballProbe.log, "Gate", 5);
    EXPECT_EQ(gateProbe.log.size(), ballProbe.log.size());
}

TEST(Triggers, StayComesEveryStepWhileInside) {
    World w;
    auto& zone = MakeBox(w, "Zone", {}, {4, 4, 4}, true);
    auto& probe = zone.AddComponent<ContactProbe>();
    MakeBall(w, "Ball", {}, 0.5f, false);
    Steps(w, 10);
    EXPECT_EQ(probe.Count("enter Ball"), 1);
    // The first step reports the enter and no stay, so ten steps give one enter and nine stays.
    EXPECT_EQ(probe.Count("stay Ball"), 9);
}

TEST(Triggers, SwitchingTheTriggerOffSendsExitOnlyToTheOtherSide) {
    World w;
    auto& zone = MakeBox(w, "Zone", {}, {4, 4, 4}, true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& ball = MakeBall(w, "Ball", {}, 0.5f, false);
    auto& ballProbe = ball.AddComponent<ContactProbe>();
    Steps(w, 3);
    zone.SetActive(false);
    EXPECT_EQ(ballProbe.Changes(), (Log{"enter Zone", "exit Zone"})); // at once, not a step later
    // The zone's probe went inactive together with its object and hears no exit. Its enter stays
    // unmatched.
    EXPECT_EQ(zoneProbe.Changes(), (Log{"enter Ball"}));
    Steps(w, 3);
    EXPECT_EQ(ballProbe.Changes(), (Log{"enter Zone", "exit Zone"}));
    // One enter and two stays from the first three steps; the three steps after the switch added
    // nothing.
    EXPECT_EQ(zoneProbe.log.size(), 3u);

    zone.SetActive(true);
    Steps(w, 1);
    // Switched on again, the overlap counts as a new pair and both sides get an enter. The zone
    // therefore logs two enters in a row, so a component on the switched object cannot count on
    // enters and exits balancing.
    EXPECT_EQ(ballProbe.Changes(), (Log{"enter Zone", "exit Zone", "enter Zone"}));
    EXPECT_EQ(zoneProbe.Changes(), (Log{"enter Ball", "enter Ball"}));
}

TEST(Triggers, DisablingTheColliderComponentEndsThePair) {
    World w;
    auto& zone = MakeBox(w, "Zone", {}, {4, 4, 4}, true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    MakeBall(w, "Ball", {}, 0.5f, false);
    Steps(w, 2);
    zone.GetComponent<BoxCollider>()->SetEnabled(false);
    // The object is still active, so its own components hear the exit too.
    EXPECT_EQ(zoneProbe.Changes(), (Log{"enter Ball", "exit Ball"}));
    Steps(w, 3);
    // Enter, one stay and the exit. Later steps must not report the exit a second time.
    EXPECT_EQ(zoneProbe.log.size(), 3u);
}

TEST(Triggers, DestroyingAnObjectInsideSendsOneExit) {
    for (bool destroyBall : {true, false}) {
        SCOPED_TRACE(destroyBall ? "ball destroyed" : "zone destroyed");
        World w;
        auto& zone = MakeBox(w, "Zone", {}, {4, 4, 4}, true);
        auto& zoneProbe = zone.AddComponent<ContactProbe>();
        auto& ball = MakeBall(w, "Ball", {}, 0.5f, false);
        auto& ballProbe = ball.AddComponent<ContactProbe>();
        Steps(w, 3);
        w.Destroy(destroyBall ? &ball : &zone);
        Steps(w, 1); // destruction happens at the end of this frame
        // After the step above, the probe on the destroyed object must not be read any more. Only
        // the one on the other object is used from here on.
        ContactProbe& survivor = destroyBall ? zoneProbe : ballProbe;
        std::string other = destroyBall ? "Ball" : "Zone";
        // A copy, not a reference: it is compared with the live log after five more steps to show
        // that nothing follows the exit.
        Log seen = survivor.log;
        EXPECT_EQ(seen.back(), "exit " + other);
        EXPECT_EQ(survivor.Count("exit " + other), 1);
        Steps(w, 5);
        EXPECT_EQ(survivor.log, seen);
    }
}

TEST(Triggers, OnlyActiveEnabledComponentsHearCallbacks) {
    World w;
    auto& zone = MakeBox(w, "Zone", {}, {4, 4, 4}, true);
    auto& on = zone.AddComponent<ContactProbe>();
    auto& off = zone.AddComponent<ContactProbe>();
    off.SetEnabled(false);
    MakeBall(w, "Ball", {}, 0.5f, false);
    Steps(w, 3);
    // One enter and two stays: the disabled probe on the same object does not silence this one.
    EXPECT_EQ(on.log.size(), 3u);
    EXPECT_TRUE(off.log.empty());
}

TEST(Triggers, CallbacksReachTheColliderObjectAndTheBodyObject) {
    World w;
    auto& yard = w.CreateObject("Yard");
    auto& yardProbe = yard.AddComponent<ContactProbe>();
    auto& cart = w.CreateObject("Cart", &yard.transform());
    cart.transform().SetPosition({-6, 0, 0});
    auto& cartProbe = cart.AddComponent<ContactProbe>();
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    // The collider sits on a child of the object with the Rigidbody, which itself has a parent, so
    // there are three levels that could hear a callback. MakeBox takes a world position even with
    // a parent: the bumper starts 1 m ahead of the cart.
    auto& bumper = MakeBox(w, "Bumper", {-5, 0, 0}, {1, 1, 1}, false, &cart.transform());
    auto& bumperProbe = bumper.AddComponent<ContactProbe>();
    auto& gate = MakeBox(w, "Gate", {0, 0, 0}, {1, 3, 3}, true);
    auto& gateProbe = gate.AddComponent<ContactProbe>();

    // Moved by its transform, the kinematic cart drives through the gate.
    for (int i = 0; i < 60; ++i) {
        // Sixty moves of 0.2 m take the bumper from x = -5 to 7. It overlaps the gate while its
        // centre is within 1 m of x = 0, so the moves are short enough not to jump across.
        cart.transform().Translate({0.2f, 0, 0}, Space::World);
        Steps(w, 1);
    }
    // The gate is told about the object that holds the collider, not the one that holds the body,
    // hence Bumper and not Cart.
    EXPECT_EQ(gateProbe.Changes(), (Log{"enter Bumper", "exit Bumper"}));
    EXPECT_EQ(bumperProbe.Changes(), (Log{"enter Gate", "exit Gate"}));
    EXPECT_EQ(cartProbe.Changes(), (Log{"enter Gate", "exit Gate"}));
    EXPECT_TRUE(yardProbe.log.empty()); // above the body: not its business
}

TEST(Triggers, StaticTriggersNeverPairWithEachOtherOrTheGround) {
    World w;
    MakeBox(w, "Ground", {0, -0.5f, 0}, {50, 1, 50});
    std::vector<ContactProbe*> probes;
    for (int i = 0; i < 20; ++i) {
        auto& cell =
            MakeBox(w, "Cell", {i * 1.5f, 0, 0}, {2, 2, 2}, true); // overlapping neighbours and ground
        probes.push_back(&cell.AddComponent<ContactProbe>());
    }
    Steps(w, 5);
    // Bullet's own pair cache is empty, so these pairs are filtered out before any contact test.
    // The empty logs below could not show that alone, as they would look the same if pairs were
    // kept and merely not reported.
    EXPECT_EQ(w.Get<PhysicsWorld>().bullet().getPairCache()->getNumOverlappingPairs(), 0);
    for (auto* p : probes)
        EXPECT_TRUE(p->log.empty());
}

TEST(Triggers, TriggerOnAMovingBodyMeetsStaticTriggersButNotItsOwnBody) {
    World w;
    auto& zone = MakeBox(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& truck = MakeBox(w, "Truck", {-6, 0, 0}, {2, 1, 1});
    truck.AddComponent<Rigidbody>().SetIsKinematic(true);
    // The sensor is a child of the truck, belongs to its body and encloses the hull from the
    // start. Neither may be reported to the other, so the sensor's log names the zone alone.
    auto& sensor = MakeBox(w, "Sensor", {-6, 0, 0}, {3, 3, 3}, true, &truck.transform());
    auto& sensorProbe = sensor.AddComponent<ContactProbe>();
    for (int i = 0; i < 60; ++i) {
        truck.transform().Translate({0.2f, 0, 0}, Space::World);
        Steps(w, 1);
    }
    // The sensor is bigger than the hull: it arrives first and leaves last.
    EXPECT_EQ(sensorProbe.Changes(), (Log{"enter Zone", "exit Zone"}));
    // The zone reaches 1 m from its centre, the sensor 1.5 m and the hull 1 m. The sensor overlaps
    // the zone while the truck is within 2.5 m, the hull only within 2 m.
    EXPECT_EQ(zoneProbe.Changes(), (Log{"enter Sensor", "enter Truck", "exit Truck", "exit Sensor"}));
}

// A combine standing still swings its unloading tube out over a trailer.
TEST(Triggers, ATriggerOnAPartSwungOnABodyAtRestGoesWithThePart) {
    World w;
    auto& trailer = w.CreateObject("Trailer");
    trailer.transform().SetPosition({-5, 0, 0});
    trailer.AddComponent<Rigidbody>().SetUseGravity(false); // awake, as a trailer being towed up
    auto& zone = MakeBox(w, "LoadBody", {-5, 0, 0}, {2, 2, 2}, true, &trailer.transform());
    auto& zoneProbe = zone.AddComponent<ContactProbe>();
    auto& combine = MakeBox(w, "Combine", {0, 0, 0}, {2, 1, 4});
    auto& body = combine.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& tube = w.CreateObject("Tube", &combine.transform());
    MakeBox(w, "Spout", {0, 0, -5}, {1, 1, 1}, true, &tube.transform());
    Steps(w, 5);
    body.Sleep();
    Steps(w, 5);
    // The case is about a sleeping body. If it were still awake, the checks below could pass
    // without touching that case, so the test stops here.
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_TRUE(zoneProbe.Changes().empty());

    // A yaw of 90 degrees takes the spout from (0, 0, -5) to (-5, 0, 0), the centre of the zone.
    // Only the tube's transform is written and nothing wakes the body, so the trigger's new place
    // has to be picked up while the combine sleeps.
    tube.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0)); // the spout to the left, over the zone
    Steps(w, 5);
    EXPECT_EQ(zoneProbe.Changes(), (Log{"enter Spout"}));
}

TEST(Collisions, EnterReportsImpactSpeedNormalAndOtherOnce) {
    World w;
    auto& ground = MakeBox(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto& groundProbe = ground.AddComponent<ContactProbe>();
    auto& crate = MakeBox(w, "Crate", {0, 1.75f, 0}, {1, 1, 1});
    crate.AddComponent<Rigidbody>().SetMass(20);
    auto& crateProbe = crate.AddComponent<ContactProbe>();
    Steps(w, 100); // falls 1.25 m, then rests

    // The crate lies on the ground for the rest of the steps, yet only one hit is logged. ASSERT
    // guards the reads of collisions[0] below.
    ASSERT_EQ(crateProbe.log, (Log{"hit Ground"}));
    ASSERT_EQ(groundProbe.log, (Log{"hit Crate"}));
    const Collision& c = crateProbe.collisions[0];
    EXPECT_EQ(c.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    // The crate's underside starts 1.25 m above the ground, so it lands at sqrt(2 * 9.81 * 1.25),
    // about 4.95 m/s.
    EXPECT_NEAR(c.relativeVelocity.magnitude(), std::sqrt(2 * 9.81f * 1.25f), 0.3f);
    EXPECT_GT(c.relativeVelocity.y, 0); // the ground comes up at the crate
    ASSERT_GE(c.contactCount(), 1);
    for (auto& p : c.contacts) {
        EXPECT_GT(p.normal.y, 0.9f);
        EXPECT_NEAR(p.point.y, 0, 0.05f);
    }
    const Collision& g = groundProbe.collisions[0];
    EXPECT_EQ(g.rigidbody, crate.GetComponent<Rigidbody>());
    // Normals point towards the object that receives the callback: up for the crate, down for the
    // ground.
    EXPECT_LT(g.contacts[0].normal.y, -0.9f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

} // namespace
