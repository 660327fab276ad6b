/*
 * Tests the timber side of the game: logs carried by a truck, cargo taken onto a bed, trees
 * felled, light objects knocked over, and logs and rope zones fitted to standing trees. Objects
 * are built by hand in the fixture's world, and trigger handlers and task events are then called
 * directly, so no real contact has to be simulated. The results are read from parents, active
 * flags and added or removed components. The fixture resets the application around each test and
 * selects the free regime.
 */
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "game/timber/BreakableObject.h"
#include "game/timber/LogTrigger.h"
#include "game/timber/LoggingTruckSpawnLogs.h"
#include "game/timber/ObjectBreaker.h"
#include "game/timber/TreesKostil.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class TimberTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so time summed in the loops below has no rounding
    // error: eight frames make exactly one second.
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        FreshApplication();
        // Set after the reset, so the reset cannot undo it.
        PlayerData::SetGameRegime(GameRegime::Free);
    }
    // The world is a member and is destroyed after this call, so the application is reset while
    // the test's objects still exist.
    void TearDown() override { FreshApplication(); }

    World world_;
};

TEST_F(TimberTest, EveryTaskPutsTheLoadBackOnTheBedAndItsEndPutsItAway) {
    FreeRideTaskController& freeRide = world_.CreateObject("FreeRide").AddComponent<FreeRideTaskController>();
    GameObject& truck = world_.CreateObject("LoggingTruck");
    GameObject& bed = world_.CreateObject("Trailer", &truck.transform());
    bed.transform().SetLocalPosition({0, 1, -1});
    GameObject& elsewhere = world_.CreateObject("Vehicles");
    auto& spawn = truck.AddComponent<LoggingTruckSpawnLogs>();
    spawn.trailer = &bed.transform();
    // Positions local to the bed. The last one differs from the others in height and depth, so
    // putting that log back in another log's place would fail the final check.
    const Vector3 loaded[] = {{-0.75f, 0.7f, 0}, {0, 0.7f, 0}, {0.4f, 1.1f, 0.2f}};
    for (const Vector3& at : loaded) {
        GameObject& log = world_.CreateObject("Log", &bed.transform());
        log.transform().SetLocalPosition(at);
        log.SetActive(false);
        spawn.loggingTruckLogs.emplace_back(&log.transform());
    }
    world_.Frame(kFrame);
    EXPECT_EQ(spawn.LogsOnBed(), 0);
    freeRide.TaskStarted.Invoke();
    EXPECT_EQ(spawn.LogsOnBed(), 3);
    // The last log slides off, and is taken under another object on the way.
    Transform& last = *spawn.loggingTruckLogs.back();
    last.SetParent(&elsewhere.transform());
    last.SetPosition({30, 0, 4});
    // The truck moves as well, so a log restored to its old world position would miss the bed;
    // only restoring its local position passes the check at the end.
    truck.transform().SetPosition({100, 0, 50});
    EXPECT_EQ(spawn.LogsOnBed(), 2);
    freeRide.TaskCompleted.Invoke();
    EXPECT_EQ(spawn.LogsOnBed(), 0);
    // The stray log is put away as well, although it no longer hangs under the bed.
    EXPECT_FALSE(last.gameObject().activeSelf());
    freeRide.TaskStarted.Invoke();
    EXPECT_EQ(spawn.LogsOnBed(), 3);
    // The second task has to restore both the parent and the local position, since the log had
    // lost both.
    EXPECT_EQ(last.parent(), &bed.transform());
    EXPECT_LT(Vector3::Distance(last.localPosition(), loaded[2]), 1e-5f);
}

TEST_F(TimberTest, OnlyCargoComingOntoTheBedRidesAlong) {
    GameObject& bed = world_.CreateObject("Trailer");
    auto& trigger = bed.AddComponent<LogTrigger>();
    GameObject& log = world_.CreateObject("Log");
    log.SetTag("Cargo");
    auto& logCollider = log.AddComponent<BoxCollider>();
    GameObject& bale = world_.CreateObject("Bale");
    bale.SetTag("hay");
    auto& baleCollider = bale.AddComponent<BoxCollider>();
    trigger.OnTriggerEnter(logCollider);
    trigger.OnTriggerEnter(baleCollider);
    // The two objects differ only in name and tag: "Cargo" is taken under the bed, "hay" is left
    // where it was.
    EXPECT_EQ(log.transform().parent(), &bed.transform());
    EXPECT_EQ(bale.transform().parent(), nullptr);
    // Off the bed with no vehicle driven, the log stands on its own.
    trigger.OnTriggerExit(logCollider);
    EXPECT_EQ(log.transform().parent(), nullptr);
}

// Touching the trunk should give it a body, move the crown from the tree's root to the trunk so
// that both fall together, and fire the winch's stop button. After the fall time the trunk loses
// its body and collider again.
TEST_F(TimberTest, ATreeComesDownOnceAsOneBodyThenLiesStill) {
    GameObject& tree = world_.CreateObject("Tree");
    GameObject& trunk = world_.CreateObject("Trunk", &tree.transform());
    trunk.SetTag("Tree");
    auto& trunkCollider = trunk.AddComponent<BoxCollider>();
    GameObject& crown = world_.CreateObject("Crown", &tree.transform());
    GameObject& bar = world_.CreateObject("PushBar");
    auto& breaker = bar.AddComponent<ObjectBreaker>();
    GameObject& stop = world_.CreateObject("WinchStop");
    auto& winchStop = stop.AddComponent<Button>();
    int closed = 0;
    // Counts how often the breaker fires the stop button, which shows whether a contact was
    // handled as a new felling.
    winchStop.AddListener(&bar, [&] { ++closed; });
    breaker.winchButtonClose = &winchStop;
    GameObject& bush = world_.CreateObject("Bush");
    auto& bushCollider = bush.AddComponent<BoxCollider>();
    world_.Frame(kFrame);
    breaker.OnTriggerEnter(bushCollider); // not a tree
    EXPECT_FALSE(bush.GetComponent<Rigidbody>());
    breaker.OnTriggerEnter(trunkCollider);
    auto* body = trunk.GetComponent<Rigidbody>();
    // An assertion that ends the test here, because the next line reads through the pointer.
    ASSERT_TRUE(body);
    EXPECT_EQ(body->mass(), ObjectBreaker::kTreeMass);
    EXPECT_EQ(crown.transform().parent(), &trunk.transform());
    EXPECT_EQ(closed, 1);
    breaker.OnTriggerEnter(trunkCollider); // already down
    EXPECT_EQ(closed, 1);
    // Stops about half a second before the fall ends. The loop can overshoot by less than one
    // frame of 0.125 s, so at least 0.375 s remain. The loop after it adds a full second, which is
    // safely past the end.
    for (double t = 0; t < ObjectBreaker::kFallTime - 0.5; t += kFrame)
        world_.Frame(kFrame);
    EXPECT_TRUE(trunk.GetComponent<Rigidbody>());
    for (double t = 0; t < 1; t += kFrame)
        world_.Frame(kFrame);
    EXPECT_FALSE(trunk.GetComponent<Rigidbody>());
    EXPECT_FALSE(trunk.GetComponent<BoxCollider>());
}

TEST_F(TimberTest, ALightObjectIsKnockedOverOnceAndOnlyByABreaker) {
    GameObject& crate = world_.CreateObject("Crate");
    crate.transform().SetPosition({10, 0, 0});
    auto& breakable = crate.AddComponent<BreakableObject>();
    GameObject& wheel = world_.CreateObject("Wheel");
    auto& wheelCollider = wheel.AddComponent<BoxCollider>();
    GameObject& bar = world_.CreateObject("PushBar");
    bar.SetTag("Breaker");
    auto& barCollider = bar.AddComponent<BoxCollider>();
    world_.Frame(kFrame);
    // The wheel has a collider but no "Breaker" tag, so it must leave the crate alone.
    breakable.OnTriggerEnter(wheelCollider);
    EXPECT_FALSE(breakable.blocked);
    EXPECT_FALSE(crate.GetComponent<Rigidbody>());
    breakable.OnTriggerEnter(barCollider);
    breakable.OnTriggerEnter(barCollider);
    EXPECT_TRUE(breakable.blocked);
    // Counting the bodies shows that the second contact did not add another; GetComponent alone
    // would not reveal it.
    ASSERT_EQ(crate.GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(crate.GetComponent<Rigidbody>()->mass(), BreakableObject::kMass);
}

TEST_F(TimberTest, EveryTreeButTheLastGetsALogAndARopeZone) {
    GameObject& log = world_.CreateObject("FelledLog");
    GameObject& zone = world_.CreateObject("RopeZoneTemplate");
    GameObject& stand = world_.CreateObject("Stand");
    auto& trees = stand.AddComponent<TreesKostil>();
    trees.log = &log;
    trees.treeRopeZone = &zone;
    // Tree0 to Tree3 become the stand's children in this order, so the tree expected to stay bare
    // is Tree3, the last child.
    for (int i = 0; i < 4; ++i) {
        GameObject& tree = world_.CreateObject("Tree" + std::to_string(i), &stand.transform());
        tree.transform().SetPosition({static_cast<float>(i) * 5, 0, 0});
    }
    world_.Frame(kFrame);
    for (int i = 0; i < 4; ++i) {
        Transform& tree = *stand.transform().GetChild(i);
        SCOPED_TRACE(tree.gameObject().name());
        Transform* fitted = tree.Find("Log");
        EXPECT_EQ(fitted != nullptr, i < 3);
        EXPECT_EQ(tree.Find("RopeZone") != nullptr, i < 3);
        // The last tree has no log, so there is nothing further to measure and the pointer is
        // null.
        if (!fitted) continue;
        EXPECT_LT(Vector3::Distance(fitted->position(), tree.position()), 1e-4f);
        // 270 degrees about x is the same turn as -90; the angle is compared in its positive form.
        EXPECT_NEAR(fitted->eulerAngles().x, 270, 1e-2f);
    }
}

} // namespace
} // namespace furrow::testing
