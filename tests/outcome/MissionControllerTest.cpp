/*
 * Checks how the mission controller counts events towards a level's task, raises MissionCompleted,
 * places its zone and arrow, and unlocks levels. A test fills task 1 through Level, runs Init
 * through Start, then drives the controller with counts, triggers or frames, while `completions`
 * records the raises. Level comes before Start because Init sets up from the task. Tables call
 * Fresh for each case, so neither counts nor player data carry over.
 */
#include "engine/physics/SphereCollider.h"
#include "game/profile/PlayerData.h"
#include "tests/outcome/MissionFixture.h"

namespace furrow::testing {
namespace {

using MissionControllerTest = MissionFixture;

TEST_F(MissionControllerTest, ALevelIsWonOnceWhateverIsCountedAfterwards) {
    Level(ItemType::Harvest, 2);
    Start();
    controller->IncrementItem(ItemType::Harvest, 1);
    controller->IncrementItem(ItemType::SoldMilk, 1); // re-tests Harvested, still short
    EXPECT_EQ(completions, 0);
    controller->IncrementItem(ItemType::Harvest, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(controller->IsMissionCompleted());
    // These bring the harvest count to 4 against a need of 2, so both an unrelated kind and
    // further events of the winning kind are shown not to raise completion again.
    for (ItemType kind : {ItemType::Harvest, ItemType::Refuel, ItemType::Harvest})
        controller->IncrementItem(kind, 1);
    controller->CompleteMission(); // the finish trigger after the counter won
    EXPECT_EQ(completions, 1);
}

TEST_F(MissionControllerTest, CompletionFollowsTheKindsOwnCounter) {
    // `kind` and `quantity` describe the task; `counted` is the event sent `times` times. Four
    // PigBought events leave a SellPigs task at 0 of 1, while a Harvest task needing 0 is met as
    // soon as an unrelated event prompts the test.
    struct Case {
        ItemType kind;
        int quantity;
        ItemType counted;
        int times;
        bool completes;
    } cases[] = {
        {ItemType::Harvest, 0, ItemType::WaterBought, 1, true}, // nothing needed: any event wins
        {ItemType::MakeTuk, 3, ItemType::MakeTuk, 2, false},
        {ItemType::MakeTuk, 3, ItemType::MakeTuk, 3, true},
        {ItemType::SellPigs, 1, ItemType::PigBought, 4, false},
        {ItemType::SoldMilk, 1, ItemType::SoldMilk, 1, true},
        {ItemType::No, 0, ItemType::Harvest, 3, false},                   // a drive ends at its finish
        {ItemType::DeliveredToHomeStore, 0, ItemType::Harvest, 1, false}, // likewise
    };
    for (const Case& c : cases) {
        Fresh();
        Level(c.kind, c.quantity);
        Start();
        for (int i = 0; i < c.times; ++i)
            controller->IncrementItem(c.counted, 1);
        EXPECT_EQ(completions, c.completes ? 1 : 0) << static_cast<int>(c.kind);
    }
}

TEST_F(MissionControllerTest, FreeRideSetsNothingUpAndListensToNothing) {
    // In mission mode this task would show a zone and be won by the first event, so the zeros
    // below prove that free ride ignored it.
    Level(ItemType::Harvest, 0).radius = 10;
    Start(GameRegime::Free);
    controller->IncrementItem(ItemType::Harvest, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(controller->currentTask.radius, 0);
    EXPECT_EQ(controller->currentTask.actionRequired, ItemType::No);
}

TEST_F(MissionControllerTest, TheTargetZoneSitsOnTheTaskAndHidesTheArrowWhileThePlayerIsIn) {
    GameObject& target = world().CreateObject("Target");
    target.transform().SetPosition({40, 0, -25});
    Task& task = Level(ItemType::No, 0);
    task.position = &target.transform();
    task.radius = 7;
    Start();
    // The zone is a collider on the controller's own object, so moving the controller's transform
    // is what moves the zone.
    auto* zone = controller->GetComponent<SphereCollider>();
    EXPECT_TRUE(zone->enabled());
    EXPECT_FLOAT_EQ(zone->radius(), 7);
    EXPECT_EQ(controller->transform().position(), Vector3(40, 0, -25));
    EXPECT_TRUE(arrow->activeSelf());

    BoxCollider& other = Collider("Trailer");
    // A collider with another tag must change nothing in either direction: entering leaves the
    // arrow shown, and leaving later keeps it hidden while the player is still inside.
    controller->OnTriggerEnter(other);
    EXPECT_TRUE(arrow->activeSelf());
    BoxCollider& player = Collider("Player");
    controller->OnTriggerEnter(player);
    EXPECT_FALSE(arrow->activeSelf());
    controller->OnTriggerExit(other);
    EXPECT_FALSE(arrow->activeSelf());
    controller->OnTriggerExit(player);
    EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(MissionControllerTest, TheArrowPointsAtTheZoneTiltedDown) {
    GameObject& target = world().CreateObject("Target");
    target.transform().SetPosition({100, 0, 0});
    Task& task = Level(ItemType::No, 0);
    task.position = &target.transform();
    task.radius = 5;
    Start();
    Run(kFrame);
    // The target lies along +x at height 0, which gives the yaw of 90. The pitch of 60 is the
    // arrow's fixed downward tilt, not part of the direction to the zone.
    Vector3 euler = arrow->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 60, 1e-3);
    EXPECT_NEAR(euler.y, 90, 1e-3); // facing +x, where the zone is
}

TEST_F(MissionControllerTest, WithoutARadiusThereIsNoZoneAndNoArrow) {
    Level(ItemType::Harvest, 1);
    Start();
    EXPECT_FALSE(controller->GetComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(MissionControllerTest, FuelAndWearMissionsStartFromAnEmptyTankOrABrokenVehicle) {
    // `read` is the getter of the value the kind is about, so one loop body can check fuel and
    // durability alike.
    struct Case {
        ItemType kind;
        float (*read)();
    } cases[] = {{ItemType::Refuel, &PlayerData::Fuel}, {ItemType::Repaired, &PlayerData::Durability}};
    for (const Case& c : cases) {
        Fresh();
        PlayerData::SetFuel(95);
        PlayerData::SetDurability(95);
        Level(c.kind, 1);
        Start();
        // Counting from 1 runs kSetUpFrames - 1 frames, during which the player's 95 must survive.
        // The single frame after the loop is the one that writes the mission value; kMissionFuel
        // serves for durability as well.
        for (int frame = 1; frame < TaskController::kSetUpFrames; ++frame)
            world().Frame(kFrame);
        EXPECT_EQ(c.read(), 95) << "too early";
        world().Frame(kFrame);
        EXPECT_EQ(c.read(), TaskController::kMissionFuel);
    }
}

TEST_F(MissionControllerTest, FinishingALevelUnlocksTheNextOnlyFromTheHighestBelowThirty) {
    // Finishing 5 with 5 as the highest opens 6; replaying 3 with 6 open changes nothing; 29 opens
    // 30, and 30 is the ceiling.
    struct Case {
        int level, highest, expected;
    } cases[] = {{5, 5, 6}, {3, 6, 6}, {29, 29, 30}, {30, 30, 30}};
    for (const Case& c : cases) {
        Fresh();
        Level(ItemType::No, 0);
        Start();
        // Written after Start, so that Init still runs with the fixture's level 1: `tasks` has
        // only entries 0 and 1, and Level fills the latter.
        PlayerData::missionLevel = c.level;
        PlayerData::highestLevel = c.highest;
        controller->CompleteMission();
        controller->CompleteMission(); // a second entry into the finish
        EXPECT_EQ(PlayerData::highestLevel, c.expected) << c.level << "/" << c.highest;
        EXPECT_EQ(completions, 1);
    }
}

} // namespace
} // namespace furrow::testing
