/*
 * Tests what follows a win, a loss or a rescue once the in-game controller is joined to the
 * mission controller. A win raised by the mission controller reaches the manager, which pays,
 * pauses and hides the top bar; a loss goes through the manager to the lose panel and the YouLose
 * listeners. Rescues move the player's vehicle to one of two points and hold it briefly. SetUp
 * only wires the objects, so tests that depend on a started manager run a frame first.
 */
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/GameOver.h"
#include "game/gameflow/ResetCar.h"
#include "tests/outcome/MissionFixture.h"

namespace furrow::testing {
namespace {

// The in-game controller over the mission controller of the fixture, with
// a lose panel, the top bar and two rescue points.
class OutcomeTest : public MissionFixture {
protected:
    void SetUp() override {
        MissionFixture::SetUp();
        GameObject& canvas = world().CreateObject("Canvas");
        manager = &canvas.AddComponent<GameManager>();
        manager->taskController = controller;
        lose = &world().CreateObject("LoseScreen", &canvas.transform());
        lose->SetActive(false);
        manager->lose_screen = lose;
        manager->commonGUI = &world().CreateObject("CommonGUI", &canvas.transform());
        vehicle = &world().CreateObject("PlayerTracktor");
        body = &vehicle->AddComponent<Rigidbody>();
        manager->playerTransform = &vehicle->transform();
        // The order is part of the setup: forced rescues choose by index, with (100, 0, 0) first
        // and (-100, 0, 0) second.
        for (Vector3 at : {Vector3(100, 0, 0), Vector3(-100, 0, 0)}) {
            GameObject& point = world().CreateObject("RescuePoint");
            point.transform().SetPosition(at);
            manager->resPoints.emplace_back(&point.transform());
        }
        manager->YouLose.AddCallback(manager, [this] { ++losses; });
    }
    void TearDown() override {
        // Cleared before the base call destroys the world, because the instance refers to a
        // component in it.
        GameManager::instance.reset();
        MissionFixture::TearDown();
    }

    GameManager* manager = nullptr;
    GameObject* lose = nullptr;
    GameObject* vehicle = nullptr;
    Rigidbody* body = nullptr;
    int losses = 0;
};

TEST_F(OutcomeTest, AWonLevelPaysAndUnlocksOnceThoughTheCounterKeepsCounting) {
    PlayerData::SetGold(1000);
    Level(ItemType::Harvest, 1, 750);
    Start();
    world().Frame(kFrame); // the in-game controller starts and hears the win
    controller->IncrementItem(ItemType::Harvest, 1);
    // 1000 plus the reward of 750. The same sum is checked again after three more events and a
    // direct CompleteMission, any of which would show a second payment.
    EXPECT_EQ(PlayerData::Gold(), 1750);
    EXPECT_EQ(PlayerData::highestLevel, 2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(manager->commonGUI->activeSelf());
    for (int i = 0; i < 3; ++i)
        controller->IncrementItem(ItemType::Harvest, 1);
    controller->CompleteMission();
    EXPECT_EQ(PlayerData::Gold(), 1750);
    EXPECT_EQ(PlayerData::highestLevel, 2);
}

TEST_F(OutcomeTest, LosingPausesShowsTheLosePanelAndTellsTheListeners) {
    world().Frame(kFrame);
    manager->GameOver();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_FALSE(manager->commonGUI->activeSelf());
    EXPECT_EQ(losses, 1);
}

TEST_F(OutcomeTest, TheLoseZoneTakesOnlyThePlayerAndTheResetZoneAnything) {
    world().Frame(kFrame);
    // Half a tank and half the durability keep both forced cases out, so the reset zone has to
    // choose by distance.
    PlayerData::MaxFuel = 100;
    PlayerData::MaxDurability = 100;
    PlayerData::SetFuel(50);
    PlayerData::SetDurability(50);
    GameObject& zones = world().CreateObject("Zones");
    auto& loseZone = zones.AddComponent<GameOver>();
    auto& resetZone = zones.AddComponent<ResetCar>();
    BoxCollider& log = Collider("Tree");
    loseZone.OnTriggerEnter(log);
    EXPECT_FALSE(lose->activeSelf());
    vehicle->transform().SetPosition({90, 0, 0});
    // The tree is what enters, yet it is the player's vehicle that moves, from x = 90 to the
    // nearest point at 100.
    resetZone.OnTriggerEnter(log);
    EXPECT_EQ(vehicle->transform().position(), Vector3(100, 0, 0));
    loseZone.OnTriggerEnter(Collider("Player"));
    EXPECT_TRUE(lose->activeSelf());
    EXPECT_EQ(losses, 1);
}

TEST_F(OutcomeTest, RescueTakesTheNearestPointUnlessTheTankOrTheVehicleForcesOne) {
    // Every forced row starts beside the opposite point, so a choice by distance would fail it. In
    // float, 6 / 100 is about 0.0599999987, just under the double 0.06, and 8 / 100 falls just
    // under 0.08 in the same way; changing the types in those comparisons can flip these rows.
    struct Case {
        float fuel, durability;
        Vector3 from;
        Vector3 expected;
    } cases[] = {
        {50, 50, {90, 0, 0}, {100, 0, 0}},   // nearest
        {50, 50, {-90, 0, 0}, {-100, 0, 0}}, // nearest
        {5, 50, {90, 0, 0}, {-100, 0, 0}},   // out of fuel: the second
        {6, 50, {90, 0, 0}, {-100, 0, 0}},   // 6 of 100 is below 0.06
        {7, 7, {-90, 0, 0}, {100, 0, 0}},    // broken: the first
        {7, 8, {-90, 0, 0}, {100, 0, 0}},    // 8 of 100 is below 0.08 too
        {7, 9, {-90, 0, 0}, {-100, 0, 0}},   // neither: nearest
        {50, 50, {0, 0, 0}, {100, 0, 0}},    // equally near: the first
    };
    PlayerData::MaxFuel = 100;
    PlayerData::MaxDurability = 100;
    for (const Case& c : cases) {
        PlayerData::SetFuel(c.fuel);
        PlayerData::SetDurability(c.durability);
        // The previous row's rescue has moved the vehicle, so each row places it anew.
        vehicle->transform().SetPosition(c.from);
        manager->RescueButton();
        EXPECT_EQ(vehicle->transform().position(), c.expected) << c.fuel << " " << c.durability;
        EXPECT_EQ(PlayerData::Fuel(), c.fuel); // a rescue neither refills nor repairs
    }
}

TEST_F(OutcomeTest, TheRescuedVehicleIsHeldStillForHalfASecond) {
    world().Frame(kFrame);
    manager->RescueButton();
    EXPECT_TRUE(body->isKinematic());
    // Three frames make 0.375 s, still within the hold; two more make 0.625 s, past the half
    // second, and physics has the body back.
    Run(0.375);
    EXPECT_TRUE(body->isKinematic());
    Run(0.25);
    EXPECT_FALSE(body->isKinematic());
}

} // namespace
} // namespace furrow::testing
