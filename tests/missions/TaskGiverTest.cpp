/*
 * Checks how a mission giver picks a task, rests after it, and returns the task's objects to their
 * starting poses, and how the free-ride controller starts and completes that task. The tests build
 * a giver with a child marker, fill in its fields, and only then run the first frame, so its
 * start-up sees the finished setup. From there time moves through World frames, and the rest tests
 * check the block flag just before and just after the rest should end.
 */
#include "game/missions/TaskGiver.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"
#include "tests/support/FreshApplication.h"

#include <gtest/gtest.h>

#include <set>

namespace furrow::testing {
namespace {

class TaskGiverTest : public ::testing::Test {
protected:
    // An eighth of a second is exact in binary, so the sum in Run does not drift: Run(11) makes
    // exactly 88 frames.
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        FreshApplication();
        PlayerData::SetGameRegime(GameRegime::Free);
    }
    void TearDown() override { FreshApplication(); }

    // An empty list switches random choice off, so a task the test assigns to the giver is not
    // replaced by a pick.
    TaskGiver& MakeGiver(std::vector<Task> tasks = {}) {
        GameObject& go = world_.CreateObject("Giver");
        GameObject& marker = world_.CreateObject("Marker", &go.transform());
        TaskGiver& giver = go.AddComponent<TaskGiver>();
        giver.activeMarker = &marker;
        giver.chooseRandomly = !tasks.empty();
        giver.randomMissionContainer = std::move(tasks);
        return giver;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            world_.Frame(kFrame);
    }

    World world_;
};

Task Offering(int reward) {
    Task task;
    task.reward = reward;
    return task;
}

TEST_F(TaskGiverTest, ARandomPickDrawsEveryEntryOfTheContainerOverTime) {
    // The fixed seed makes the picks repeatable: one at the start and one after each of 40 rests,
    // 41 draws for three entries.
    Random::InitState(3);
    TaskGiver& giver = MakeGiver({Offering(1), Offering(2), Offering(3)});
    world_.Frame(kFrame);
    std::set<int> offered{giver.task.reward};
    // Each rest ends in a new pick.
    for (int round = 0; round < 40; ++round) {
        giver.ResetTask();
        Run(TaskGiver::kRestTime + 1);
        offered.insert(giver.task.reward);
    }
    EXPECT_EQ(offered, (std::set<int>{1, 2, 3}));
}

TEST_F(TaskGiverTest, RestsThreeHundredGameSecondsWithStoppedTimeNotCounting) {
    TaskGiver& giver = MakeGiver();
    world_.Frame(kFrame);
    EXPECT_TRUE(giver.activeMarker->activeSelf());
    giver.SetBlockMission(true);
    giver.ShowMarker(false);
    giver.ResetTask();
    Time::SetTimeScale(0);
    // These 400 seconds pass at time scale 0 and must not shorten the rest. The next run stops 10
    // seconds before its end, and the 11 seconds after that carry it 1 second past.
    Run(400);
    Time::SetTimeScale(1);
    Run(TaskGiver::kRestTime - 10);
    EXPECT_TRUE(giver.BlockMission());
    EXPECT_FALSE(giver.activeMarker->activeSelf());
    Run(11);
    EXPECT_FALSE(giver.BlockMission());
    EXPECT_TRUE(giver.activeMarker->activeSelf());
}

TEST_F(TaskGiverTest, AGiverSwitchedOffWhileRestingOffersOnceTheRestIsOver) {
    TaskGiver& giver = MakeGiver();
    world_.Frame(kFrame);
    giver.SetBlockMission(true);
    giver.ResetTask();
    giver.gameObject().SetActive(false);
    // The time spent switched off counts: kRestTime - 100 plus 90 leaves 10 seconds to go, and the
    // final 11 end the rest.
    Run(TaskGiver::kRestTime - 100);
    giver.gameObject().SetActive(true);
    Run(90);
    EXPECT_TRUE(giver.BlockMission());
    Run(11);
    EXPECT_FALSE(giver.BlockMission());
}

TEST_F(TaskGiverTest, TheTasksObjectsGoBackWhereTheyStoodAtTheStart) {
    GameObject& car = world_.CreateObject("Car");
    car.transform().SetPositionAndRotation({5, 1, 7}, Quaternion::Euler(0, 30, 0));
    TaskGiver& giver = MakeGiver();
    giver.task.setObjectsActiveForTask.objects = {&car, nullptr};
    // The car is moved only after this frame, so the pose to restore is the one from start-up. The
    // null entry in the list must be skipped.
    world_.Frame(kFrame);
    car.transform().SetPositionAndRotation({50, 2, -9}, Quaternion::Euler(0, 120, 5));
    giver.ResetTask();
    EXPECT_LT(Vector3::Distance(car.transform().position(), {5, 1, 7}), 1e-4f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 30, 1e-3f);
}

TEST_F(TaskGiverTest, AFinishPaysTheRunningTaskOnceAndNothingWithoutOne) {
    world_.CreateObject("Missions").AddComponent<TaskController>();
    TaskGiver& giver = MakeGiver();
    giver.task = Offering(300);
    FreeRideTaskController& freeRide = world_.CreateObject("FreeRide").AddComponent<FreeRideTaskController>();
    freeRide.Init();
    int completed = 0;
    freeRide.TaskCompleted.AddCallback(&freeRide, [&] {
        ++completed;
        ASSERT_NE(freeRide.CurrentTask(), nullptr); // the completion menu still finds it
        EXPECT_EQ(freeRide.CurrentTask()->reward, 300);
    });
    world_.Frame(kFrame);
    freeRide.CompleteTask();
    EXPECT_EQ(completed, 0);
    freeRide.StartTask(&giver);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    freeRide.CompleteTask();
    freeRide.CompleteTask(); // the finish entered again before the task is put away
    EXPECT_EQ(completed, 1);
    // The finished task stays current until this frame, which is what lets the callback above read
    // its reward. Afterwards the giver is blocked and a further finish counts for nothing.
    world_.Frame(kFrame);
    EXPECT_EQ(freeRide.CurrentTask(), nullptr);
    EXPECT_TRUE(giver.BlockMission());
    freeRide.CompleteTask();
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace furrow::testing
