#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "game/timber/LogTrigger.h"
#include "game/timber/LoggingTruckSpawnLogs.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

namespace furrow::testing {
namespace {

class TimberTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        FreshApplication();
        PlayerData::SetGameRegime(GameRegime::Free);
    }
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
    truck.transform().SetPosition({100, 0, 50});
    EXPECT_EQ(spawn.LogsOnBed(), 2);
    freeRide.TaskCompleted.Invoke();
    EXPECT_EQ(spawn.LogsOnBed(), 0);
    EXPECT_FALSE(last.gameObject().activeSelf());
    freeRide.TaskStarted.Invoke();
    EXPECT_EQ(spawn.LogsOnBed(), 3);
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
    EXPECT_EQ(log.transform().parent(), &bed.transform());
    EXPECT_EQ(bale.transform().parent(), nullptr);
    // Off the bed with no vehicle driven, the log stands on its own.
    trigger.OnTriggerExit(logCollider);
    EXPECT_EQ(log.transform().parent(), nullptr);
}

} // namespace
} // namespace furrow::testing
