/*
 * Checks how fuel and durability changes drive the engine, the message panel and the service
 * button. The tests write PlayerData and the controller reacts, stopping or restarting the
 * vehicle, showing a message or, together with a station, offering a refill. SetUp leaves a
 * running engine and a tank of 100, so amounts in the tables read as percentages. A test that
 * expects messages has to call Messages first, and one that uses the service button has to wire
 * both its object and its Button.
 */
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarInteraction.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "tests/outcome/MissionFixture.h"

namespace furrow::testing {
namespace {

// The in-game controller driving one vehicle with a full tank.
class FuelTest : public MissionFixture {
protected:
    // The order matters. The base call creates the world and resets PlayerData, so it precedes
    // everything else; playerTransform is set before the frame that lets the components start; the
    // engine is started last, when the tank and the durability are already full.
    void SetUp() override {
        MissionFixture::SetUp();
        GameObject& canvas = world().CreateObject("Canvas");
        manager = &canvas.AddComponent<GameManager>();
        GameObject& car = world().CreateObject("PlayerTracktor");
        car.AddComponent<Rigidbody>().SetIsKinematic(true);
        vehicle = &car.AddComponent<VehicleController>();
        manager->playerTransform = &car.transform();
        world().Frame(kFrame);
        manager->SetUpFuelConsumption();
        PlayerData::MaxFuel = 100;
        PlayerData::MaxDurability = 100;
        PlayerData::SetFuel(100);
        PlayerData::SetDurability(100);
        vehicle->StartEngine();
    }
    // The static instance is dropped while the world still stands, so it does not outlive the
    // component it refers to.
    void TearDown() override {
        GameManager::instance.reset();
        MissionFixture::TearDown();
    }
    // The message panel, its text wiped so that the next message shows.
    Text& Messages() {
        GameObject& panel = world().CreateObject("MessagePanel");
        GameObject& label = world().CreateObject("Label", &panel.transform());
        panel.SetActive(false); // as in the scene: off until a message comes
        PopupInfo& popup = panel.AddComponent<PopupInfo>();
        popup.label = &label.AddComponent<Text>();
        manager->popupInfo = &popup;
        // The reference points into the fixture's world and is valid until TearDown.
        return *popup.label;
    }
    GameManager* manager = nullptr;
    VehicleController* vehicle = nullptr;
};

// The rows share one vehicle, so their order counts: a running row after a stopped one proves a
// restart. Fuel stops the engine at 2 but not at 3, durability at 8 but not at 9. The state is
// read only after both values are written, because the first write alone may mix the old row with
// the new.
TEST_F(FuelTest, TheEngineStopsAtTheThresholdsAndStartsAgainAboveThem) {
    manager->SetUpBreaking();
    struct Case {
        float fuel, durability;
        bool runs;
    } cases[] = {{3, 100, true}, {2, 100, false}, {50, 100, true}, {50, 8, false},
                 {50, 9, true},  {1, 5, false},   {100, 100, true}};
    for (const Case& c : cases) {
        PlayerData::SetFuel(c.fuel);
        PlayerData::SetDurability(c.durability);
        EXPECT_EQ(vehicle->engineRunning(), c.runs) << c.fuel << " " << c.durability;
    }
}

TEST_F(FuelTest, TheRefillReminderComesThreeSecondsLateAndRestsFortySecondsMore) {
    Text& message = Messages();
    // 79 of 100 is low enough to start the three-second delay. After 23 frames (2.875 s) the panel
    // is silent, and two more frames bring the time to 3.125 s, past the delay.
    PlayerData::SetFuel(79);
    Run(2.875);
    EXPECT_EQ(message.text, "");
    Run(0.25);
    EXPECT_EQ(message.text, "You need to refill your vehicle");
    message.text.clear();
    Run(35);
    // About 38.1 s have passed. If this change counted, its reminder would come near 41.1 s, so
    // the silence up to 42.1 s shows that it was ignored.
    PlayerData::SetFuel(78); // still resting: no second reminder
    Run(4);
    EXPECT_EQ(message.text, "");
    Run(2);
    // Now at about 44.1 s, beyond the 3 + 40 s of delay and rest, a new change is heard again and
    // needs its own three seconds.
    PlayerData::SetFuel(77);
    Run(3.25);
    EXPECT_EQ(message.text, "You need to refill your vehicle");
}

TEST_F(FuelTest, TheOutOfFuelMessageComesOnlyAsTheEngineStops) {
    Text& message = Messages();
    // Amounts such as 50 are also below the refill mark, so a reminder could otherwise overwrite
    // the text under test.
    manager->messageRefillNeededBlocker = true; // no reminders in between
    PlayerData::SetFuel(1);
    EXPECT_FALSE(vehicle->engineRunning());
    EXPECT_EQ(message.text, "YOU OUT OF FUEL\n CALL RESCUE");
    Run(3); // the message has gone
    message.text.clear();
    // The engine already stopped at 1, so a further drop is no new stop and the cleared text has
    // to stay empty.
    PlayerData::SetFuel(0.5f);
    EXPECT_EQ(message.text, "");
    // The player's own stop is undone by the next change.
    PlayerData::SetFuel(50);
    // Raising the fuel to 50 has restarted the engine, so this toggle switches it off.
    vehicle->ToggleEngine();
    EXPECT_FALSE(vehicle->engineRunning());
    PlayerData::SetFuel(49);
    EXPECT_TRUE(vehicle->engineRunning());
    EXPECT_EQ(message.text, "");
}

TEST_F(FuelTest, TheServiceButtonRunsItsActionThenGoes) {
    GameObject& button = world().CreateObject("Refill");
    manager->interactionButtonGO = &button;
    manager->interactionButton = &button.AddComponent<Button>();
    int clicks = 0;
    manager->SetFuelInteractionButton(
        true, "Refill", [&clicks] { ++clicks; }, false, true);
    EXPECT_TRUE(button.activeSelf());
    EXPECT_FALSE(manager->interactionButton->interactable);
    // The button was offered visible but not clickable, and is enabled by hand before the click.
    manager->interactionButton->interactable = true;
    manager->interactionButton->Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.activeSelf());
    // Offered again, the old action is gone.
    manager->SetFuelInteractionButton(true, "Refill", nullptr, true, true);
    manager->interactionButton->Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FuelTest, TheFuelStationOffersARefillBelowFourFifthsAndHidesItOnLeaving) {
    GameObject& button = world().CreateObject("Refill");
    manager->interactionButtonGO = &button;
    manager->interactionButton = &button.AddComponent<Button>();
    button.SetActive(false);
    GameObject& area = world().CreateObject("FuelStation");
    auto& station = area.AddComponent<CarInteraction>();
    BoxCollider& player = Collider("Player");
    // The offer starts strictly below four fifths: 80 of 100 gives none, 79.9 does. The price is
    // 100, so with 99 gold the button appears but cannot be clicked.
    struct Case {
        float fuel;
        int money;
        bool offered, clickable;
    } cases[] = {{80, 500, false, false}, {79.9f, 100, true, true}, {79.9f, 99, true, false}};
    for (const Case& c : cases) {
        PlayerData::SetFuel(c.fuel);
        PlayerData::SetGold(c.money);
        station.OnTriggerEnter(player);
        EXPECT_TRUE(station._triggered);
        EXPECT_EQ(button.activeSelf(), c.offered) << c.fuel << " " << c.money;
        if (c.offered) {
            EXPECT_EQ(manager->interactionButton->interactable, c.clickable) << c.money;
        }
        // Leaving clears _triggered, without which the next row's entry would be ignored as still
        // inside.
        station.OnTriggerExit(player);
        EXPECT_FALSE(button.activeSelf());
        EXPECT_FALSE(station._triggered);
    }
    PlayerData::SetFuel(1);
    PlayerData::SetGold(100);
    station.OnTriggerEnter(player);
    station.OnTriggerEnter(player); // still inside: nothing more
    manager->interactionButton->Invoke();
    // The refill costs all 100 gold. Fuel 1 had stopped the engine, so its running afterwards
    // shows that the refill also restarts it.
    EXPECT_EQ(PlayerData::Gold(), 0);
    EXPECT_EQ(PlayerData::Fuel(), PlayerData::MaxFuel);
    EXPECT_TRUE(vehicle->engineRunning());
    EXPECT_FALSE(button.activeSelf());
}

} // namespace
} // namespace furrow::testing
