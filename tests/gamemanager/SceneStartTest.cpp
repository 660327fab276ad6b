/*
 * Checks what the game does as its scene opens and in the moments after: placing the map marker,
 * restoring the clock, filling labels, finishing the tutorial, marking the save and preparing the
 * driven vehicle. Tests open the game and then step time with Run, often to one frame before a
 * deadline and then across it. PlayerData and PlayerPrefs are reached statically, so a value the
 * start must read is set before OpenGame, and one it must react to is set after.
 */
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/profile/PlayerData.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

using SceneStart = GameSceneTest;

TEST_F(SceneStart, TheMarkerIsPlacedAtOnceAndThenOncePerSecond) {
    GameManager& m = OpenGame(GameRegime::Free);
    Transform& car = *m.playerTransform;
    Transform& mark = m.playerMark->transform();
    // No frame has been run by the test yet, so this first placement belongs to the opening
    // itself; the marker hangs 200 above the vehicle.
    EXPECT_EQ(mark.position(), (car.position() + Vector3{0, 200, 0}));

    car.SetPositionAndRotation({5, 2, 7}, Quaternion::Euler(0, 45, 0));
    // One frame short of a second the marker still shows the starting place, even though the
    // vehicle has moved.
    Run(1 - kFrame);
    EXPECT_EQ(mark.position(), (Vector3{0, 200, -20}));
    Run(kFrame);
    // The 200 is added to the vehicle's own height, 2 + 200 = 202, and the heading is taken over
    // as well.
    EXPECT_EQ(mark.position(), (Vector3{5, 202, 7}));
    EXPECT_NEAR(mark.eulerAngles().y, 45, 1e-3);

    // A second round shows that the update repeats and is not a single delayed one.
    car.SetPosition({-8, 0, 1});
    Run(1 - kFrame);
    EXPECT_EQ(mark.position(), (Vector3{5, 202, 7}));
    Run(kFrame);
    EXPECT_EQ(mark.position(), (Vector3{-8, 200, 1}));
}

TEST_F(SceneStart, TheClockRunsOneGameSecondAfterTheStart) {
    OpenGame(GameRegime::Missions);
    Time::SetTimeScale(0.5f);
    // The wait counts scaled time: at half speed sixteen frames are worth eight, so fifteen fall
    // just short and the sixteenth puts the scale back to 1.
    Run(15 * kFrame); // of half time: under a game second since the start
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Run(kFrame);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(SceneStart, AGameEnteredPausedStaysPausedUntilSomethingPlays) {
    GameManager& m = OpenGame(GameRegime::Missions);
    Time::SetTimeScale(0);
    // At scale 0 game time stands still, so the one-second wait of the start never ends, however
    // long the game runs.
    Run(3);
    EXPECT_EQ(Time::timeScale(), 0);
    m.Play();
    EXPECT_EQ(Time::timeScale(), 1);
    m.Pause();
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(SceneStart, TheMoneyLabelFollowsTheMoney) {
    GameManager& m = OpenGame(GameRegime::Free);
    EXPECT_EQ(m.moneyText->text, "1500");
    PlayerData::SetGold(1720);
    // No frame is run after SetGold, so the label has to change with the money itself.
    EXPECT_EQ(m.moneyText->text, "1720");
}

TEST_F(SceneStart, WithoutATutorialPanelTheTutorialIsMarkedDoneOneFrameAfterTheStartAndSaved) {
    int raised = 0;
    // Registered before the game opens, so that no raise during the start is missed.
    PlayerData::TutorialComplitedEvent.AddCallback(this, [&] { ++raised; });
    OpenGame(GameRegime::Missions);
    EXPECT_EQ(PlayerData::tutorialCompleted, 0);
    // Changed after the start, so 1234 can reach the stored preferences only through the save made
    // when the tutorial is marked done.
    PlayerData::SetGold(1234);
    Run(kFrame);
    EXPECT_EQ(PlayerData::tutorialCompleted, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GoldCurrent"), 1234);
    // The event is static and the callback refers to a local counter, so it has to come off before
    // the test ends.
    PlayerData::TutorialComplitedEvent.RemoveAll(this);
}

TEST_F(SceneStart, SwitchedOffTheControllerNoLongerFollowsFuelAndWear) {
    GameManager& m = OpenGame(GameRegime::Free);
    PlayerData::SetFuel(50);
    PlayerData::SetDurability(40);
    EXPECT_EQ(m.fuelText->text, "50%");
    EXPECT_EQ(m.breakingText->text, "40%");

    // Once disabled, the manager must ignore later changes, so both labels keep the last values
    // they were given.
    m.SetEnabled(false); // as the scene's end does
    PlayerData::SetFuel(30);
    PlayerData::SetDurability(20);
    EXPECT_EQ(m.fuelText->text, "50%");
    EXPECT_EQ(m.breakingText->text, "40%");
}

TEST_F(SceneStart, OnlyFreeRideMarksThatASaveExists) {
    // Missions runs first, so a mark stored by the free ride cannot be what it reads.
    for (GameRegime regime : {GameRegime::Missions, GameRegime::Free}) {
        SCOPED_TRACE(static_cast<int>(regime));
        OpenGame(regime);
        EXPECT_EQ(PlayerPrefs::GetInt("saveExist"), regime == GameRegime::Free ? 1 : 0);
    }
}

TEST_F(SceneStart, TheDrivenVehicleGetsItsBodyBackAndTheOthersStayParked) {
    // Asks the fixture for vehicles with rigid bodies; it is set before OpenGame, which builds the
    // scene.
    withBodies = true;
    OpenGame(GameRegime::Free);
    // A kinematic body is not moved by forces, so the driven vehicle must have that switched off
    // while a parked one keeps it.
    EXPECT_FALSE(Car(CarType::Traktor).GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(Car(CarType::Harvester).GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(SceneStart, SteeringTypesSetTheDrivenVehiclesSwitches) {
    GameManager& m = OpenGame(GameRegime::Free);
    VehicleController& driven = *m.playerVehicleController;
    VehicleController& parked = *Car(CarType::Harvester).GetComponent<VehicleController>();
    const struct {
        int type;
        bool wheel, tilt;
    } cases[] = {
        {1, true, false},
        {2, false, true},
        {3, false, false},
        // Anything else leaves the scene's settings.
        {0, true, true},
        {4, true, true},
        {-1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Both switches are turned on before each case, so a type that clears them can be told
        // from one that leaves them alone.
        driven.steeringWheelControl = driven.tiltSteering = true;
        m.SetStereringType(c.type);
        // The number is stored even when it selects nothing, as with 0, 4 and -1.
        EXPECT_EQ(PlayerData::steeringType, c.type);
        EXPECT_EQ(driven.steeringWheelControl, c.wheel);
        EXPECT_EQ(driven.tiltSteering, c.tilt);
        EXPECT_FALSE(parked.steeringWheelControl || parked.tiltSteering);
    }
}

TEST_F(SceneStart, TheMenusSteeringChoiceReachesOnlyTheVehicleDrivenAtTheStart) {
    // Stored before the game opens, where the start reads it; 2 selects tilt.
    PlayerPrefs::SetInt("SteeringType", 2);
    GameManager& m = OpenGame(GameRegime::Free);
    EXPECT_TRUE(m.playerVehicleController->tiltSteering);
    EXPECT_FALSE(m.playerVehicleController->steeringWheelControl);

    // The choice is not carried over: the next vehicle keeps its own switches, which are both off.
    m.ChooseNextCar();
    EXPECT_FALSE(m.playerVehicleController->tiltSteering);
    EXPECT_FALSE(m.playerVehicleController->steeringWheelControl);
}

} // namespace
} // namespace furrow::testing
