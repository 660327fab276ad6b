/*
 * Checks which vehicle the player drives in free ride and in missions, and what follows a switch:
 * who responds to control, what the camera follows, which garage record is current and what
 * listeners of CarChanged see. The scene is described by fixture fields such as kinds and
 * missionCar, which have to be set before OpenGame reads them. In free ride all vehicles are
 * visible and one responds; in a mission the others normally stay hidden until chosen. A kind that
 * the scene or the profile lacks falls back to the tractor or changes nothing, with a message in
 * the log.
 */
#include "engine/ui/Button.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/gameflow/CarView.h"
#include "game/profile/PlayerData.h"
#include "game/vehicle/HeadLights.h"
#include "tests/support/GameSceneTest.h"

namespace furrow::testing {
namespace {

using VehicleChoice = GameSceneTest;

// True only when the controller is enabled and its object is active in the scene, so a hidden
// vehicle does not respond either. The vehicle must have a VehicleController.
bool Responds(CarView& car) { return car.GetComponent<VehicleController>()->isActiveAndEnabled(); }

// Counts CarChanged and remembers what the listeners saw.
struct ChangeLog {
    // Both lists grow together in one callback, so equal positions belong to the same
    // announcement.
    std::vector<CarType> driven;
    std::vector<CarType> records;
    void Watch(GameManager& m) {
        // The callback refers to this log and to the manager without owning them, so both must
        // still exist whenever CarChanged is raised.
        m.CarChanged.AddCallback(this, [this, &m] {
            driven.push_back(m.playerCar->type);
            // A missing record is noted as -1, which matches no expected kind, so the comparison
            // fails instead of the test crashing.
            records.push_back(m.currentPlayerCarInfo ? m.currentPlayerCarInfo->type : CarType(-1));
        });
    }
};

TEST_F(VehicleChoice, FreeRideShowsEveryVehicleAndOnlyTheFirstResponds) {
    GameManager& m = OpenGame(GameRegime::Free);

    EXPECT_EQ(m.playerCar.get(), &Car(CarType::Traktor));
    EXPECT_EQ(m.playerTransform.get(), &Car(CarType::Traktor).transform());
    for (CarType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(Car(kind).gameObject().activeInHierarchy());
        // Visibility and control are separate: all vehicles are shown, but the controller of only
        // one may be on.
        EXPECT_EQ(Responds(Car(kind)), kind == CarType::Traktor);
    }
    EXPECT_TRUE(m.playerVehicleController->canControl);
    EXPECT_EQ(world().FindObjectOfType<ChaseCamera>()->target.get(), m.playerTransform.get());
    EXPECT_EQ(m.playerHeadLights.get(), Car(CarType::Traktor).GetComponent<HeadLights>());
    EXPECT_TRUE(Active("Canvas/CommonGUI"));
    EXPECT_TRUE(Active("Canvas/CarGUI"));
    // No garage choice in a fresh profile: the tractor's record.
    ASSERT_NE(m.currentPlayerCarInfo, nullptr);
    EXPECT_EQ(m.currentPlayerCarInfo->type, CarType::Traktor);
}

TEST_F(VehicleChoice, NextVehicleGoesRoundAndAnnouncesEverySwitch) {
    GameManager& m = OpenGame(GameRegime::Free);
    ChangeLog log;
    log.Watch(m);

    // Four presses over three vehicles go past the end of the round once and one step further.
    for (int press = 0; press < 4; ++press)
        m.chooseNextCarButton->Click();

    // The tractor is driven at the start, so the round begins with the vehicle after it and comes
    // back to the tractor on the third press.
    const std::vector<CarType> order{CarType::Harvester, CarType::JCB, CarType::Traktor, CarType::Harvester};
    EXPECT_EQ(log.driven, order);
    // The record is in place before the listeners run.
    EXPECT_EQ(log.records, order);
    // Checked after the last press, so a controller left on by any of the earlier switches shows
    // here.
    for (CarType kind : kinds)
        EXPECT_EQ(Responds(Car(kind)), kind == CarType::Harvester);
    EXPECT_EQ(world().FindObjectOfType<ChaseCamera>()->target.get(), &Car(CarType::Harvester).transform());
}

TEST_F(VehicleChoice, ChoosingTheDrivenKindKeepsItDrivenAndStillAnnounces) {
    GameManager& m = OpenGame(GameRegime::Free);
    ChangeLog log;
    log.Watch(m);

    m.ChooseCar(CarType::Traktor);

    // One entry, not none: choosing the current kind is not skipped, and listeners are told as for
    // any other choice.
    EXPECT_EQ(log.driven, std::vector<CarType>{CarType::Traktor});
    EXPECT_EQ(m.playerCar.get(), &Car(CarType::Traktor));
    EXPECT_TRUE(Responds(Car(CarType::Traktor)));
}

TEST_F(VehicleChoice, TheOldVehicleStaysWhereItIsVisibleAndStill) {
    GameManager& m = OpenGame(GameRegime::Missions);
    CarView& tractor = Car(CarType::Traktor);
    // Moved away from its starting place first, so that a switch which put it back there would be
    // noticed.
    tractor.transform().SetPosition({3, 1, 4});
    // Never shown in a mission until it is chosen.
    ASSERT_FALSE(Car(CarType::JCB).gameObject().activeInHierarchy());

    m.ChooseCar(CarType::JCB);
    // Half a second of running gives the abandoned vehicle time to drift if anything still moved
    // it.
    Run(0.5);

    EXPECT_EQ(tractor.transform().position(), (Vector3{3, 1, 4}));
    EXPECT_TRUE(tractor.gameObject().activeInHierarchy());
    EXPECT_FALSE(Responds(tractor));
    EXPECT_TRUE(Responds(Car(CarType::JCB)));
    EXPECT_FALSE(Car(CarType::Harvester).gameObject().activeInHierarchy());
}

TEST_F(VehicleChoice, AKindTheSceneLacksChangesNothing) {
    GameManager& m = OpenGame(GameRegime::Free);
    ChangeLog log;
    log.Watch(m);
    TakeLog();

    // This kind is not among the fixture's default kinds; its number is the 3 in the message
    // below.
    m.ChooseCar(CarType::MilkTruck);

    EXPECT_TRUE(log.driven.empty());
    EXPECT_EQ(m.playerCar.get(), &Car(CarType::Traktor));
    EXPECT_TRUE(Responds(Car(CarType::Traktor)));
    EXPECT_TRUE(Logged("no vehicle of kind 3"));
}

TEST_F(VehicleChoice, AVehicleWithoutARecordDrivesOnTheTractorsRecord) {
    // Added before OpenGame, so the scene has this vehicle while the profile still has no record
    // for it.
    kinds.push_back(CarType::MilkTruck);
    GameManager& m = OpenGame(GameRegime::Free);
    ChangeLog log;
    log.Watch(m);
    TakeLog();

    m.ChooseCar(CarType::MilkTruck);

    EXPECT_EQ(log.driven, std::vector<CarType>{CarType::MilkTruck});
    // The lists differ on purpose: the milk truck is driven, but the record in use is the
    // tractor's.
    EXPECT_EQ(log.records, std::vector<CarType>{CarType::Traktor});
    // Compares pointers: the current record is the profile's own object, not a copy with equal
    // contents.
    EXPECT_EQ(m.currentPlayerCarInfo, PlayerData::instance->GetCarOfType(CarType::Traktor));
    EXPECT_TRUE(Logged("LoadDefault car"));
    // The panel follows the vehicle driven, not the record it borrows.
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"MilkTruckGUI"});
}

TEST_F(VehicleChoice, AMissionDrivesItsKindFromItsStart) {
    // Both are set before the game opens, because the mission's vehicle is chosen and placed
    // during opening.
    missionCar = CarType::JCB;
    missionStart = true;
    GameManager& m = OpenGame(GameRegime::Missions);

    EXPECT_EQ(m.playerCar.get(), &Car(CarType::JCB));
    EXPECT_EQ(m.playerTransform->position(), (Vector3{50, 0, 50}));
    // Compared with a tolerance, since the angle is computed back from the stored rotation.
    EXPECT_NEAR(m.playerTransform->eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(Responds(Car(CarType::JCB)));
    for (CarType other : {CarType::Traktor, CarType::Harvester})
        EXPECT_FALSE(Car(other).gameObject().activeInHierarchy());
    EXPECT_EQ(m.currentPlayerCarInfo, PlayerData::instance->GetCarOfType(CarType::JCB));
}

TEST_F(VehicleChoice, OnlyTheMissionsVehicleRespondsWhateverTheSceneLeftOn) {
    // The vehicles are already active in this scene. They stay visible, unlike in the test above,
    // but the mission must still take control away from the others.
    leftOn = true;
    missionCar = CarType::Harvester;
    OpenGame(GameRegime::Missions);
    for (CarType kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_TRUE(Car(kind).gameObject().activeInHierarchy());
        EXPECT_EQ(Responds(Car(kind)), kind == CarType::Harvester);
    }
}

TEST_F(VehicleChoice, AMissionKindTheSceneLacksStillGivesAVehicle) {
    missionCar = CarType::MilkTruck;
    GameManager& m = OpenGame(GameRegime::Missions);

    // The choice falls back to a vehicle that is there, so the mission does not start with
    // playerCar empty.
    EXPECT_EQ(m.playerCar.get(), &Car(CarType::Traktor));
    EXPECT_TRUE(Responds(Car(CarType::Traktor)));
    // Neither the scene nor the profile has the kind: the tractor's record.
    EXPECT_EQ(m.currentPlayerCarInfo, PlayerData::instance->GetCarOfType(CarType::Traktor));
    // Logged while the game opens, so the log must not be emptied between OpenGame and this check.
    EXPECT_TRUE(Logged("no vehicle of kind 3 for the mission"));
}

} // namespace
} // namespace furrow::testing
