#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/gameflow/FarmSave.h"
#include "game/profile/CarType.h"
#include "game/profile/TraktorInstrumentType.h"
#include "game/vehicle/LightStates.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace furrow {

class AudioSource;
class BotController;
class Button;
class CargoContainer;
class CarView;
class Dealer;
class FieldsController;
class FogOfWar;
class FreeRideTaskController;
class HeadLights;
class HideSteeringWheel;
class MonoPull;
class PlayerData;
class PopupInfo;
class Rigidbody;
class ShopCargo;
class TaskController;
class Text;
class TextManager;
class VehicleController;
class WinScreen;
struct PlayerCar;

// The in-game controller of the game scene "game": sets the scene's parts up
// in order, chooses the vehicle the player drives and switches between
// vehicles, shows the panels of the driven vehicle and its trailer, keeps the
// money label up to date, and offers small services to the rest of the game.
class GameManager : public Component {
public:
    static constexpr int kAdvertReward = 50;
    static constexpr float kPlayerMarkHeight = 200; // metres above the driven vehicle
    static constexpr float kPopupLift = 0.2f;       // metres
    static constexpr const char* kMenuScene = "menu";

    // The controller of the running game scene; empty once that scene is gone.
    static inline Ref<GameManager> instance;

    Ref<FieldsController> fieldsController;
    Ref<Button> chooseNextCarButton;
    Ref<Transform> individualHarvesterGUI;
    Ref<Transform> individualFertilizerGUI;
    Ref<Transform> individualSeederGUI;
    Ref<Transform> individualPlowGUI;
    Ref<Transform> individualSprinklerGUI;
    Ref<Transform> individualJCBGUI;
    Ref<Transform> individualPricepGUI;
    Ref<Transform> individualWaterPricepGUI;
    Ref<Transform> individualPigsPricepGUI;
    Ref<Transform> individualMilkTruckGUI;
    Ref<Button> sellButton;          // sells the grain of a container at the sell point
    Ref<Transform> fieldEndedAction; // message window with a child "Message"
    Ref<Button> garageButton;
    Ref<GameObject> garageMenu;
    Ref<GameObject> controlsCanvas; // the driving controls; hidden while a shop is open
    Ref<Button> shopButton;
    Ref<GameObject> shopMenu;
    Ref<Button> dealerButton;
    Ref<GameObject> dealerMenu;
    Ref<Button> waterShopButton;
    Ref<GameObject> waterMenu;
    Ref<Button> playerMapButton;
    Ref<BotController> botController;
    Ref<MonoPull> pull;
    Ref<WinScreen> winMenu;
    Ref<WinScreen> taskCompletionMenu;
    Ref<TaskController> taskController;
    Ref<FreeRideTaskController> freeRideTaskController;
    Ref<Text> moneyText;
    Ref<GameObject> lose_screen;
    Ref<GameObject> lostLogMessage; // on the lose screen when a log fell off
    Ref<AudioSource> treeBreak;     // a tree coming down
    Ref<TextManager> textManager;
    Ref<TextManager> textManagerCareerRegime;
    Ref<GameObject> commonGameGUI; // top bar with "Pause" and "Money"
    Ref<GameObject> commonGUI;
    Ref<GameObject> commonCarGUI;
    Ref<GameObject> interactionButtonGO; // refilling
    Ref<GameObject> interactionSubTextGO;
    Ref<Button> interactionButton; // found on interactionButtonGO at scene start
    Ref<Text> interactionButtonText;
    Ref<GameObject> interactionRepairButtonGO;
    Ref<GameObject> interactionRepairSubTextGO;
    Ref<Button> interactionRepairButton;
    Ref<Text> interactionRepairButtonText;
    Ref<FogOfWar> fogOfWar; // the map's fog, started at scene start
    Ref<Text> fuelText;
    Ref<Text> breakingText;
    Ref<Transform> playerTransform; // the driven vehicle's CarView
    Ref<Transform> playerPerson;    // the character on foot
    Ref<PopupInfo> popupInfo;
    // Switched on at the first start of level 1 and of free ride until tapped through.
    Ref<GameObject> tutorialPanel;
    // The on-screen wheel, shown while the driven vehicle steers by it.
    Ref<HideSteeringWheel> steeringWheelSwitch;
    std::vector<Ref<CarView>> cars; // every player vehicle of the scene, in designer order
    Ref<CarView> playerCar;
    std::vector<Ref<Transform>> resPoints; // the second for an empty tank, the first for a broken vehicle
    Ref<GameObject> playerMark;
    Ref<GameObject> lightOff;
    Ref<GameObject> lightNear;
    Ref<GameObject> lightFar;
    Ref<HeadLights> playerHeadLights;
    Ref<VehicleController> playerVehicleController;
    // The profile's record of the driven vehicle; it lives in the profile's
    // playerCars, so a profile load replaces it.
    PlayerCar* currentPlayerCarInfo = nullptr;
    Event<> YouLose;
    Event<> CarChanged;      // after playerCar and currentPlayerCarInfo hold the new vehicle
    Ref<Text> containerText; // the combine's load
    Ref<Text> containerFertilizerText;
    Ref<Text> containerSeederText;
    Ref<Text> containerMilkTruckText;
    Ref<Text> containerPricepText;
    Ref<Text> containerWaterPricepText;
    Ref<Text> containerPigsPricepText;
    Ref<GameObject> hay; // templates the farm restore copies
    Ref<GameObject> cutGrass;
    Ref<GameObject> feedPackage;
    Ref<Dealer> dealer;
    Ref<Button> Earn;                        // money for watching a rewarded advert
    bool messageRefillNeededBlocker = false; // a reminder is pending
    bool messageRepairNeededBlocker = false;

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("ChooseCar", static_cast<void (GameManager::*)(CarType)>(&GameManager::ChooseCar));
        o("ChooseNextCar", &GameManager::ChooseNextCar);
        o("TurnOffCarsGUI", &GameManager::TurnOffCarsGUI);
        o("SetActiveIndividualGUI", &GameManager::SetActiveIndividualGUI);
        o("SetOnTrailersGUI", &GameManager::SetOnTrailersGUI);
        o("SetOffTrailersGUI", &GameManager::SetOffTrailersGUI);
        o("SetOnIndividualGUI", &GameManager::SetOnIndividualGUI);
        o("Play", &GameManager::Play);
        o("Pause", &GameManager::Pause);
        o("Save", &GameManager::Save);
        o("TutorialCompleted", &GameManager::TutorialCompleted);
        o("TutorialCompletedTimber", &GameManager::TutorialCompletedTimber);
        o("TutorialCompletedTow", &GameManager::TutorialCompletedTow);
        o("UpgradeFlag", &GameManager::UpgradeFlag);
        o("EnableElementsForPlayerGUI", &GameManager::EnableElementsForPlayerGUI);
        o("ShowWindow", &GameManager::ShowWindow);
        o("ChangeLight", &GameManager::ChangeLight);
        o("ShowSprite", &GameManager::ShowSprite);
        o("EarnButton", &GameManager::EarnButton);
        o("Popup", &GameManager::Popup);
        o("SetStereringType", &GameManager::SetStereringType);
        o("SetShop", &GameManager::SetShop);
        o("SetDealer", &GameManager::SetDealer);
        o("SetWaterShop", &GameManager::SetWaterShop);
        o("SetGarage", &GameManager::SetGarage);
        o("ShowWinMenu", &GameManager::ShowWinMenu);
        o("ShowTaskCompletionMenu", &GameManager::ShowTaskCompletionMenu);
        o("GameOver", &GameManager::GameOver);
        o("Restart", &GameManager::Restart);
        o("Menu", &GameManager::Menu);
        o("NextLevel", &GameManager::NextLevel);
        o("LoadLast", &GameManager::LoadLast);
        o("RescueButton", &GameManager::RescueButton);
    }

    // ---- vehicles
    // The vehicle the scene starts with: the mission's kind, or in free ride
    // the first one, with every other one standing on the farm.
    void ChooseCar();
    // Switches to the first vehicle of that kind; the old one stays where it
    // is, visible, with its controls off. Raises CarChanged.
    void ChooseCar(CarType type);
    // The vehicle after the driven one in cars, the first after the last.
    void ChooseNextCar();
    // The profile's record for the driven vehicle at scene start.
    PlayerCar* SetCurrentPlayerCarInfo();

    // ---- panels
    void TurnOffCarsGUI();
    void SetActiveIndividualGUI();
    void SetOnTrailersGUI(TraktorInstrumentType type);
    void SetOffTrailersGUI();
    // The panel of the implement the fields controller has hitched, if any.
    void SetOnIndividualGUI();

    // ---- services
    void Play();
    void Pause();
    void Save();
    void TutorialCompleted();
    void TutorialCompletedTimber();
    void TutorialCompletedTow();
    void UpgradeFlag();
    void EnableElementsForPlayerGUI(bool enable);
    void ShowWindow(const std::string& text);
    void ChangeLight();
    void ShowSprite(LightStates state);
    void EarnButton();
    void GiveReward();
    // A floating text above the driven vehicle.
    void Popup(const std::string& message);
    // 1 the on-screen wheel, 2 tilting, 3 neither; other values leave the
    // driven vehicle's steering as the scene set it.
    void SetStereringType(int i);

    // ---- fuel and wear
    // Declared with the prices; a refill and a repair both cost the service area's 100.
    static constexpr int PAYFORFUEL = 50;
    static constexpr int PAYFORREPAIR = 100;
    static constexpr double kFuelStep = 0.002;        // fuel units per second while moving
    static constexpr double kDurabilityStep = 0.0001; // durability units per second while moving
    static constexpr float kMovingSpeed = 0.1f;       // km/h: slower counts as standing
    // Reminders below 0.8 compare in single precision, the engine stops in double.
    static constexpr float kReminderLevel = 0.8f;   // fraction of the maximum
    static constexpr double kFuelStop = 0.02;       // fraction of the maximum
    static constexpr double kDurabilityStop = 0.08; // fraction of the maximum
    static constexpr double kReminderDelay = 3;     // game seconds
    static constexpr double kReminderPause = 40;    // game seconds
    void SetUpFuelConsumption();
    void SetUpBreaking();
    void FuelGUIChange();
    void DurabilityGUIChange();
    void CheckForEmptyPetrolTank();
    void CheckIfCarBroken();
    void SetFuelInteractionButton(bool setActive, const std::string& text, std::function<void()> action,
                                  bool interactible, bool setActiveSubtext);
    void SetRepairInteractionButton(bool setActive, const std::string& text, std::function<void()> action,
                                    bool interactible, bool setActiveSubtext);
    // The fractions of the maximum, a missing maximum counting as 100.
    static float FuelFraction();
    static float DurabilityFraction();

    // ---- service areas
    // Offer or withdraw a service button. A panel's button is offered only
    // while its panel is in the scene: its click stops the clock, and with
    // nothing shown the player could not start it again.
    void SetShop(bool setActive);
    void SetDealer(bool setActive);
    void SetWaterShop(bool setActive);
    void SetGarage(bool setActive);
    // With a container, the button's one click sells that container's grain.
    void SetSellButton(bool setActive, CargoContainer* cargoContainer);
    void SetHomeStore(ShopCargo* shopCargo);

    // ---- level outcome
    // Compared with single-precision fractions, so 6 of 100 is below.
    static constexpr double kRescueFuel = 0.06;       // fraction of the maximum
    static constexpr double kRescueDurability = 0.08; // fraction of the maximum
    static constexpr double kRescueHold = 0.5;        // game seconds
    void ShowWinMenu();
    // Pays the finished free-ride task's reward, saves the farm and shows the completion menu.
    void ShowTaskCompletionMenu();
    void GameOver();
    void Restart();
    void Menu();
    void NextLevel();
    // Keeps the time scale: a paused game starts the level paused.
    void LoadLast();
    // Puts the vehicle on a rescue point; neither refills nor repairs.
    void RescueButton();
    // The first of the nearest rescue points; null without any.
    Transform* GetClosestResetPoint() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Makes car the driven vehicle: its view and controls on, the camera,
    // the headlights and the screen controls follow it.
    void Drive(CarView& car);
    // Leaves the driven vehicle for car and announces it.
    void SwitchTo(CarView& car);
    CarView* FirstCar() const;
    CarView* FirstOfType(CarType type) const;
    CarType MissionCarType() const;
    // The record of a kind, or the tractor's when the profile has none, so
    // that fuel and wear always have a record to work on.
    PlayerCar* RecordOrDefault(CarType type) const;
    static PlayerCar* DefaultRecord(PlayerData& profile);
    std::array<Transform*, 10> AllPanels() const;
    void FindInteractionButtons();
    void FindLoadLabels();
    void RefreshMoneyText();
    void PlacePlayerMark();

    Routine StartGame();
    Routine MovePlayerMark();
    Routine CompleteTutorialNextFrame();
    void StartTutorial();
    Routine HoldStill(Ref<Rigidbody> body);
    Routine ConsumeFuel();
    Routine Remind(bool GameManager::*blocker, std::string message);
    void SetInteractionButton(const Ref<GameObject>& go, const Ref<GameObject>& subText,
                              const Ref<Button>& button, const Ref<Text>& label, bool setActive,
                              const std::string& text, std::function<void()> action, bool interactible,
                              bool setActiveSubtext);
    // Stops a running engine with the message, or starts a stopped one when
    // neither stop threshold holds.
    void CheckEngine(bool stop, const char* message);
    // The shop, dealer and water-shop buttons: a click opens the panel with the clock stopped.
    void OfferPanel(const Ref<Button>& button, const Ref<GameObject>& menu, bool setActive, const char* what);
    void Sell(CargoContainer* container);
    RoutineId fuelRoutine_;
    FarmSave farm_{*this}; // the profile's way to this scene's farm while this controller lives
};

} // namespace furrow
