/*
 * Runs the game scene: picks the vehicle to drive, shows its controls, meters fuel and wear,
 * offers the service panels and ends the level. Awake prepares the tasks before it chooses a
 * vehicle, because a mission names the vehicle's type; Start then loads the profile and hooks up
 * events. A later change of vehicle goes through SwitchTo and Drive, which set the shared player
 * references, and CarChanged reloads the gauges from the vehicle's record. PlayerData's events
 * then refresh the labels and stop or restart the engine. Panels and outcome screens share one
 * clock through Pause and Play.
 */
#include "game/gameflow/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/HideSteeringWheel.h"
#include "game/gameflow/PopupInfo.h"
#include "game/gameflow/TextManager.h"
#include "game/gameflow/WinScreen.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerCar.h"
#include "game/traffic/BotController.h"
#include "game/traffic/MonoPull.h"
#include "game/vehicle/HeadLights.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "game/ads/TarvAdsManager.h"
#include "game/cargo/CargoContainer.h"
#include "game/cargo/ShopCargo.h"
#include "game/economy/Dealer.h"
#include "game/fields/TraktorInstrument.h"
#include "game/fog/FogOfWar.h"
#include "game/gameflow/InGamePopup.h"
#include "game/presentation/AudioManager.h"
#include "game/profile/PlayerData.h"

#include <cmath>

namespace furrow {

// Hands the visitor the fields under string keys. The key is what the visitor gets, so renaming a
// member in C++ does not require a new key, and a field left out here is unknown to it. Some
// entries, such as playerVehicleController and the container labels, are assigned again while the
// scene starts, so a value put there beforehand does not last.
void GameManager::Fields(FieldVisitor& v) {
    v("fieldsController", fieldsController);
    v("chooseNextCarButton", chooseNextCarButton);
    v("individualHarvesterGUI", individualHarvesterGUI);
    v("individualFertilizerGUI", individualFertilizerGUI);
    v("individualSeederGUI", individualSeederGUI);
    v("individualPlowGUI", individualPlowGUI);
    v("individualSprinklerGUI", individualSprinklerGUI);
    v("individualJCBGUI", individualJCBGUI);
    v("individualPricepGUI", individualPricepGUI);
    v("individualWaterPricepGUI", individualWaterPricepGUI);
    v("individualPigsPricepGUI", individualPigsPricepGUI);
    v("individualMilkTruckGUI", individualMilkTruckGUI);
    v("sellButton", sellButton);
    v("fieldEndedAction", fieldEndedAction);
    v("garageButton", garageButton);
    v("garageMenu", garageMenu);
    v("controlsCanvas", controlsCanvas);
    v("shopButton", shopButton);
    v("shopMenu", shopMenu);
    v("dealerButton", dealerButton);
    v("dealerMenu", dealerMenu);
    v("waterShopButton", waterShopButton);
    v("waterMenu", waterMenu);
    v("playerMapButton", playerMapButton);
    v("botController", botController);
    v("pull", pull);
    v("winMenu", winMenu);
    v("taskCompletionMenu", taskCompletionMenu);
    v("taskController", taskController);
    v("freeRideTaskController", freeRideTaskController);
    v("moneyText", moneyText);
    v("lose_screen", lose_screen);
    v("lostLogMessage", lostLogMessage);
    v("treeBreak", treeBreak);
    v("textManager", textManager);
    v("textManagerCareerRegime", textManagerCareerRegime);
    v("commonGameGUI", commonGameGUI);
    v("commonGUI", commonGUI);
    v("commonCarGUI", commonCarGUI);
    v("interactionButtonGO", interactionButtonGO);
    v("interactionSubTextGO", interactionSubTextGO);
    v("interactionButton", interactionButton);
    v("interactionButtonText", interactionButtonText);
    v("interactionRepairButtonGO", interactionRepairButtonGO);
    v("interactionRepairSubTextGO", interactionRepairSubTextGO);
    v("interactionRepairButton", interactionRepairButton);
    v("interactionRepairButtonText", interactionRepairButtonText);
    v("fogOfWar", fogOfWar);
    v("fuelText", fuelText);
    v("breakingText", breakingText);
    v("playerTransform", playerTransform);
    v("playerPerson", playerPerson);
    v("popupInfo", popupInfo);
    v("tutorialPanel", tutorialPanel);
    v("steeringWheelSwitch", steeringWheelSwitch);
    v("cars", cars);
    v("playerCar", playerCar);
    v("resPoints", resPoints);
    v("playerMark", playerMark);
    v("lightOff", lightOff);
    v("lightNear", lightNear);
    v("lightFar", lightFar);
    v("playerHeadLights", playerHeadLights);
    v("playerVehicleController", playerVehicleController);
    v("containerText", containerText);
    v("containerFertilizerText", containerFertilizerText);
    v("containerSeederText", containerSeederText);
    v("containerMilkTruckText", containerMilkTruckText);
    v("containerPricepText", containerPricepText);
    v("containerWaterPricepText", containerWaterPricepText);
    v("containerPigsPricepText", containerPigsPricepText);
    v("hay", hay);
    v("cutGrass", cutGrass);
    v("feedPackage", feedPackage);
    v("dealer", dealer);
    v("Earn", Earn);
}

namespace {

// The controller is on the vehicle's body, which is the view itself or
// below it; inactive views count, they are about to be switched on.
VehicleController* VehicleOn(const GameObject& vehicle) {
    return vehicle.GetComponentInChildren<VehicleController>(true);
}

// References may be empty in a given scene; both overloads then do nothing, so callers need no
// check of their own.
void Show(const Ref<Transform>& panel, bool shown) {
    if (panel) panel->gameObject().SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool FreeRide() { return PlayerData::GameRegime() == GameRegime::Free; }

} // namespace

// ---------------------------------------------------------------- lifecycle

void GameManager::Awake() {
    instance = this;
    // A plain pointer to a member of this object, so it must not outlive it; OnDestroy takes it
    // back.
    PlayerData::farm = &farm_;
    if (pull)
        pull->Init();
    else
        Log::Error("GameManager: no object pool");
    // The mission decides the vehicle and where it starts.
    if (taskController) taskController->Init();
    if (freeRideTaskController) freeRideTaskController->Init();
    // Needs both Init calls above, since in mission mode it reads currentTask for the vehicle's
    // type and the starting place.
    ChooseCar();
    if (botController) botController->Init();
}

void GameManager::Start() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance())
        ads->ShowInterstitial();
    else
        Log::Warning("GameManager: no ads manager in the game");
    if (chooseNextCarButton) chooseNextCarButton->AddListener(this, &GameManager::ChooseNextCar);
    // Each mode gets its own ending. Free ride asks for both controllers because
    // ShowTaskCompletionMenu takes the reward from one and pays it out through the other.
    if (!FreeRide() && taskController)
        taskController->MissionCompleted.Add(this, &GameManager::ShowWinMenu);
    else if (FreeRide() && taskController && freeRideTaskController)
        freeRideTaskController->TaskCompleted.Add(this, &GameManager::ShowTaskCompletionMenu);

    // Loaded ahead of the money label, the steering type, the tutorial check and the vehicle's
    // record, which read the profile's values below.
    if (PlayerData* profile = PlayerData::instance)
        profile->LoadData();
    else
        Log::Error("GameManager: no player profile; the game scene is entered from the menu");
    RefreshMoneyText();
    PlayerData::GoldChanged.Add(this, &GameManager::RefreshMoneyText);
    // Works on playerVehicleController, which Drive has already set during Awake.
    SetStereringType(PlayerData::kSteeringType.Read());
    if (PlayerData::tutorialCompleted == 0) StartTutorial();
    StartRoutine(MovePlayerMark());
    StartRoutine(StartGame());

    FindInteractionButtons();
    // Must come before the two set-up calls below, which copy tank and durability values out of
    // this record.
    currentPlayerCarInfo = SetCurrentPlayerCarInfo();
    SetUpFuelConsumption();
    SetUpBreaking();
    // An empty action leaves the refill button hidden and without listeners until something offers
    // it. It needs the references found by FindInteractionButtons.
    SetFuelInteractionButton(false, "", nullptr, true, false);
    if (playerTransform) {
        playerVehicleController = VehicleOn(playerTransform->gameObject());
        if (playerVehicleController) playerVehicleController->canControl = true;
        // Gives the body back to physics, in case it was left kinematic and would not answer to
        // forces.
        if (auto* body = playerTransform->gameObject().GetComponentInChildren<Rigidbody>(true))
            body->SetIsKinematic(false);
    }
    if (fogOfWar) {
        // The fog is initialised first, so that the farm's saved state is restored onto a ready
        // fog and not wiped by its set-up.
        fogOfWar->Init();
        farm_.RestoreFog();
    }
    FindLoadLabels();
    // Subscribed after the direct calls above, which served the first vehicle. From here on
    // SwitchTo raises the event for each change.
    CarChanged.Add(this, &GameManager::SetUpBreaking);
    CarChanged.Add(this, &GameManager::SetUpFuelConsumption);
    if (FreeRide()) PlayerPrefs::SetInt(PlayerData::kSaveExist.name, 1);
}

void GameManager::Update() {
    // Asked again each frame because an advert can become available or run out at any time during
    // play.
    if (Earn) Earn->interactable = TarvAdsManager::IsAvailableRewarded();
}

void GameManager::OnDisable() {
    // These events are static and outlive the scene, so a disabled manager has to leave them or it
    // would go on reacting to the gauges.
    PlayerData::FuelChanged.Remove(this, &GameManager::FuelGUIChange);
    PlayerData::FuelChanged.Remove(this, &GameManager::CheckForEmptyPetrolTank);
    PlayerData::DurabilityChanged.Remove(this, &GameManager::DurabilityGUIChange);
    PlayerData::DurabilityChanged.Remove(this, &GameManager::CheckIfCarBroken);
    // Every subscription of the earn button, however often it was pressed.
    TarvAdsManager::IncentivizedComplited.RemoveAll(this);
}

void GameManager::OnDestroy() {
    // Skipped once this controller is gone anyway; removed so that reloads do
    // not pile up dead listeners.
    PlayerData::GoldChanged.Remove(this, &GameManager::RefreshMoneyText);
    // The next scene's manager may already have published its own farm in Awake by the time this
    // one is destroyed, and that pointer must stay.
    if (PlayerData::farm == &farm_) PlayerData::farm = nullptr;
}

Routine GameManager::StartGame() {
    co_await WaitSeconds{1};
    Time::SetTimeScale(1);
}

// The mark follows once a second and not each frame, so it can trail the vehicle by up to a second
// of driving.
Routine GameManager::MovePlayerMark() {
    for (;;) {
        PlacePlayerMark();
        co_await WaitSeconds{1};
    }
}

// The panel marks the tutorial done when it is tapped through. The other
// levels of mission mode start without it; a scene without a panel marks it
// done at once, so that level 1's mission text still shows.
void GameManager::StartTutorial() {
    if (!FreeRide() && PlayerData::missionLevel != 1) return;
    if (!tutorialPanel) {
        Log::Warning("GameManager: no tutorial panel; the tutorial counts as done");
        StartRoutine(CompleteTutorialNextFrame());
        return;
    }
    tutorialPanel->SetActive(true);
}

// Called from Start by way of StartTutorial. The wait lets the rest of Start finish before the
// profile is marked and saved.
Routine GameManager::CompleteTutorialNextFrame() {
    co_await NextFrame{};
    TutorialCompleted();
}

void GameManager::PlacePlayerMark() {
    // Both can be missing: the mark when the scene has none, the vehicle when ChooseCar found
    // nothing to drive.
    if (!playerMark || !playerTransform) return;
    playerMark->transform().SetPositionAndRotation(
        playerTransform->position() + Vector3::up() * kPlayerMarkHeight, playerTransform->rotation());
}

// Fills the button and label references that SetInteractionButton writes to, so it has to run
// before the first offer.
void GameManager::FindInteractionButtons() {
    auto find = [](const Ref<GameObject>& go, Ref<Button>& button, Ref<Text>& label, const char* what) {
        if (!go) {
            Log::Warning(std::string("GameManager: no ") + what + " button");
            return;
        }
        button = go->GetComponent<Button>();
        // The label is expected on the first child itself. A text placed deeper, or on a later
        // child, is not found and the warning below appears.
        Transform* first = go->transform().childCount() > 0 ? go->transform().GetChild(0) : nullptr;
        label = first ? first->gameObject().GetComponent<Text>() : nullptr;
        if (!button || !label)
            Log::Warning(std::string("GameManager: the ") + what + " button lacks its label");
    };
    find(interactionButtonGO, interactionButton, interactionButtonText, "refill");
    find(interactionRepairButtonGO, interactionRepairButton, interactionRepairButtonText, "repair");
}

void GameManager::FindLoadLabels() {
    // Pointers to members let one loop serve panels and labels that are separate fields; a new
    // load panel needs one more row in the table.
    struct Label {
        Ref<Transform> GameManager::*panel;
        Ref<Text> GameManager::*label;
        const char* what;
    };
    static constexpr Label kLabels[] = {
        {&GameManager::individualHarvesterGUI, &GameManager::containerText, "harvester"},
        {&GameManager::individualSeederGUI, &GameManager::containerSeederText, "seeder"},
        {&GameManager::individualFertilizerGUI, &GameManager::containerFertilizerText, "fertilizer"},
        {&GameManager::individualPricepGUI, &GameManager::containerPricepText, "pricep"},
        {&GameManager::individualWaterPricepGUI, &GameManager::containerWaterPricepText, "water pricep"},
        {&GameManager::individualMilkTruckGUI, &GameManager::containerMilkTruckText, "milk truck"},
        {&GameManager::individualPigsPricepGUI, &GameManager::containerPigsPricepText, "pigs pricep"},
    };
    for (const Label& l : kLabels) {
        Transform* panel = this->*l.panel;
        Transform* holder = panel ? panel->Find("ContainerPercentage") : nullptr;
        // Inactive objects are searched too, because most load panels are still hidden when this
        // runs.
        Text* text = holder ? holder->gameObject().GetComponentInChildren<Text>(true) : nullptr;
        // Assigned even when nothing was found, so that a label is either the one under its panel
        // or null.
        this->*l.label = text;
        if (!text) Log::Error(std::string("No container text for ") + l.what);
    }
}

void GameManager::RefreshMoneyText() {
    if (moneyText) moneyText->text = std::to_string(PlayerData::Gold());
}

// ---------------------------------------------------------------- vehicles

void GameManager::ChooseCar() {
    // Panels are cleared first because Drive only switches on the one that fits; it does not hide
    // those of another vehicle.
    TurnOffCarsGUI();
    CarView* chosen = nullptr;
    if (FreeRide()) {
        // Every owned vehicle stands on the farm; the player drives the one
        // chosen in the garage, whose record the fuel and wear come from.
        PlayerCar* garage = PlayerData::instance ? PlayerData::instance->GetCurrentCar() : nullptr;
        // Falls back in two steps: the garage's type, then whatever vehicle comes first in the
        // list when there is no profile or no vehicle of that type.
        chosen = garage ? FirstOfType(garage->type) : nullptr;
        if (!chosen) chosen = FirstCar();
        for (const Ref<CarView>& car : cars)
            if (car && car->view) car->view->SetActive(true);
    } else {
        if (!taskController) Log::Error("GameManager: no mission controller in the scene");
        // The type comes from the current task, or is Traktor when there is no mission controller.
        chosen = FirstOfType(MissionCarType());
        if (!chosen) {
            // The level cannot be played as designed; drive what there is.
            Log::Error("GameManager: no vehicle of kind " +
                       std::to_string(static_cast<int>(MissionCarType())) + " for the mission");
            chosen = FirstCar();
        }
    }
    if (!chosen) {
        Log::Error("GameManager: no player vehicle in the scene");
        return;
    }
    // Only the driven vehicle responds, whatever controls the scene left on.
    for (const Ref<CarView>& car : cars)
        if (car && car->view)
            if (VehicleController* vehicle = VehicleOn(*car->view)) vehicle->SetEnabled(false);
    // Comes after the loop that disables the controllers, otherwise the chosen vehicle would be
    // switched off again.
    Drive(*chosen);
    // Placed after Drive, which sets playerTransform. In free ride the vehicle stays where it
    // stands, and so it does when the task gives no start position.
    if (!FreeRide() && taskController)
        if (Transform* start = taskController->currentTask.startPosition)
            playerTransform->SetPositionAndRotation(start->position(), start->rotation());
}

void GameManager::ChooseCar(CarType type) {
    // With several vehicles of the type, the earliest in the list is taken. When there is none,
    // the current vehicle stays in use.
    CarView* car = FirstOfType(type);
    if (!car) {
        Log::Error("GameManager: no vehicle of kind " + std::to_string(static_cast<int>(type)) +
                   " in the scene");
        return;
    }
    SwitchTo(*car);
}

void GameManager::ChooseNextCar() {
    // Built anew at each press, in list order, leaving out empty entries and, in mission mode, the
    // types that belong to free ride.
    std::vector<CarView*> present;
    for (const Ref<CarView>& car : cars)
        if (car && (FreeRide() || !FreeRideOnly(car->type))) present.push_back(car);
    if (present.empty()) {
        Log::Error("GameManager: no player vehicle in the scene");
        return;
    }
    auto at = std::find(present.begin(), present.end(), playerCar.get());
    // Goes round in a circle. With A, B and C present, B gives C and C gives A; a current vehicle
    // that is not in the list also gives A. The end is tested before at + 1, which would be
    // invalid there.
    CarView* next = at == present.end() || at + 1 == present.end() ? present.front() : *(at + 1);
    SwitchTo(*next);
}

// Order matters here. The old controller is disabled before Drive enables the new one: when a
// single vehicle is present, old and new are the same and it must end up enabled. The record is
// replaced before CarChanged is raised, because the listeners read it to fill the gauges.
void GameManager::SwitchTo(CarView& car) {
    TurnOffCarsGUI();
    // The old vehicle stays where it is and stays visible.
    if (playerCar && playerCar->view)
        if (VehicleController* old = VehicleOn(*playerCar->view)) old->SetEnabled(false);
    Drive(car);
    currentPlayerCarInfo = RecordOrDefault(car.type);
    CarChanged.Invoke();
}

// Makes one vehicle the player's: the view, its controller, the camera target, the headlights and
// the panels all follow from here. The callers must already have disabled the other controllers
// and hidden the vehicle panels, since neither is done here.
void GameManager::Drive(CarView& car) {
    playerCar = &car;
    if (car.view) {
        car.view->SetActive(true);
        if (VehicleController* vehicle = VehicleOn(*car.view)) vehicle->SetEnabled(true);
    } else {
        Log::Warning("GameManager: vehicle \"" + car.name() + "\" has no view");
    }
    // This is the transform of the CarView's own object, not of its view. Rescue, the map mark and
    // popups work from it.
    playerTransform = &car.transform();
    playerVehicleController = VehicleOn(car.gameObject());
    if (auto* camera = gameObject().world().FindObjectOfType<ChaseCamera>(true))
        camera->target = playerTransform;
    else
        Log::Warning("GameManager: no vehicle camera in the scene");
    // May end up null, which also drops the previous vehicle's lights, so ChangeLight does not
    // switch those by mistake.
    playerHeadLights = car.GetComponentInChildren<HeadLights>(true);
    if (!playerHeadLights) Log::Warning("There's no headlights on player's car");
    Show(commonGUI, true);
    Show(commonCarGUI, true);
    SetActiveIndividualGUI();
}

CarView* GameManager::FirstCar() const {
    for (const Ref<CarView>& car : cars)
        if (car) return car;
    return nullptr;
}

// Returns null when no entry matches, and the callers choose their own fallback.
CarView* GameManager::FirstOfType(CarType type) const {
    for (const Ref<CarView>& car : cars)
        if (car && car->type == type) return car;
    return nullptr;
}

// Despite its name it only returns the record, and Start stores it. Free ride uses the garage's
// current vehicle, a mission the record of the type it asks for. Null means there is no profile or
// not even a default record, and the gauges then keep the values they have.
PlayerCar* GameManager::SetCurrentPlayerCarInfo() {
    PlayerData* profile = PlayerData::instance;
    if (!profile) {
        Log::Error("GameManager: no player profile for the vehicle's record");
        return nullptr;
    }
    PlayerCar* record = FreeRide() ? profile->GetCurrentCar() : profile->GetCarOfType(MissionCarType());
    return record ? record : DefaultRecord(*profile);
}

// Used on a change of vehicle. It looks up the type now driven, where SetCurrentPlayerCarInfo goes
// by the garage or the mission.
PlayerCar* GameManager::RecordOrDefault(CarType type) const {
    PlayerData* profile = PlayerData::instance;
    if (!profile) {
        Log::Error("GameManager: no player profile for the vehicle's record");
        return nullptr;
    }
    PlayerCar* record = profile->GetCarOfType(type);
    return record ? record : DefaultRecord(*profile);
}

// The Traktor's record stands in for a missing one, so the driven vehicle then takes its tank and
// durability values from it.
PlayerCar* GameManager::DefaultRecord(PlayerData& profile) {
    Log::Info("LoadDefault car");
    return profile.GetCarOfType(CarType::Traktor);
}

CarType GameManager::MissionCarType() const {
    // Without a mission controller the Traktor is assumed, the same type that DefaultRecord falls
    // back on.
    return taskController ? taskController->currentTask.carType : CarType::Traktor;
}

// ---------------------------------------------------------------- panels

std::array<Transform*, 10> GameManager::AllPanels() const {
    // Entries may be null. The size is part of the return type, so a new panel needs the number
    // raised along with it, and TurnOffCarsGUI then hides it too.
    return {individualHarvesterGUI,   individualFertilizerGUI, individualSeederGUI, individualPlowGUI,
            individualSprinklerGUI,   individualJCBGUI,        individualPricepGUI, individualMilkTruckGUI,
            individualWaterPricepGUI, individualPigsPricepGUI};
}

void GameManager::TurnOffCarsGUI() {
    for (Transform* panel : AllPanels())
        if (panel) panel->gameObject().SetActive(false);
}

// Adds the panel for the driven type and hides nothing, so TurnOffCarsGUI has to come first.
void GameManager::SetActiveIndividualGUI() {
    if (!playerCar) return;
    switch (playerCar->type) {
    case CarType::Harvester:
        Show(individualHarvesterGUI, true);
        break;
    case CarType::JCB:
        Show(individualJCBGUI, true);
        break;
    case CarType::MilkTruck:
        Show(individualMilkTruckGUI, true);
        break;
    // A Traktor shows nothing here, because its panels depend on the trailer attached and come
    // from SetOnTrailersGUI.
    case CarType::Traktor:
    case CarType::TowTruck: // the tow truck and the logging truck show their own controls
    case CarType::LoggingTruck:
        break;
    }
}

// The panel follows the trailer's type, and the names differ for one of them: TentPricep uses the
// pigs panel. Other implements change nothing, and a panel already showing is not hidden.
void GameManager::SetOnTrailersGUI(TraktorInstrumentType type) {
    switch (type) {
    case TraktorInstrumentType::TentPricep:
        Show(individualPigsPricepGUI, true);
        break;
    case TraktorInstrumentType::WaterPricep:
        Show(individualWaterPricepGUI, true);
        break;
    case TraktorInstrumentType::PricepContainer:
        Show(individualPricepGUI, true);
        break;
    default:
        break;
    }
}

// Brings back the panel of whatever is attached at the moment; with nothing attached the panels
// stay as they are.
void GameManager::SetOnIndividualGUI() {
    if (!fieldsController) return;
    if (TraktorInstrument* implement = fieldsController->currentInstrument) SetOnTrailersGUI(implement->type);
}

void GameManager::SetOffTrailersGUI() {
    // The combine's and the milk truck's own panels stay.
    for (const Ref<Transform>* panel :
         {&individualFertilizerGUI, &individualSeederGUI, &individualPlowGUI, &individualSprinklerGUI,
          &individualJCBGUI, &individualPricepGUI, &individualPigsPricepGUI, &individualWaterPricepGUI})
        Show(*panel, false);
}

// ---------------------------------------------------------------- services

void GameManager::Play() { Time::SetTimeScale(1); }

// Stops scaled time until Play is called. There is no nesting: one Play ends the pause however
// many times Pause was called.
void GameManager::Pause() { Time::SetTimeScale(0); }

void GameManager::Save() {
    if (PlayerData* profile = PlayerData::instance) profile->SaveData();
}

// The mark is saved at once, so that leaving the game right afterwards does not bring the tutorial
// back. The two methods below do the same for their own tutorials.
void GameManager::TutorialCompleted() {
    if (PlayerData* profile = PlayerData::instance) {
        profile->TutorialCompleted();
        profile->SaveData();
    }
}

void GameManager::TutorialCompletedTimber() {
    if (PlayerData* profile = PlayerData::instance) {
        profile->TutorialCompletedTimber();
        profile->SaveData();
    }
}

void GameManager::TutorialCompletedTow() {
    if (PlayerData* profile = PlayerData::instance) {
        profile->TutorialCompletedTow();
        profile->SaveData();
    }
}

void GameManager::UpgradeFlag() {
    if (PlayerData* profile = PlayerData::instance) profile->goToUpgradeMenuFlag = true;
    // Pressed from the pause menu: the menu and the next game must not start paused.
    Play();
    gameObject().world().LoadScene(kMenuScene);
}

void GameManager::EnableElementsForPlayerGUI(bool enable) {
    // Has no effect unless playerPerson is active in the scene, so the map button keeps its state
    // while the person is switched off.
    if (!playerPerson || !playerPerson->gameObject().activeInHierarchy()) return;
    if (playerMapButton) playerMapButton->gameObject().SetActive(enable);
}

void GameManager::ShowWindow(const std::string& text) {
    if (!fieldEndedAction) {
        Log::Warning("GameManager: no message window");
        return;
    }
    // The window opens before the label is looked up, so without a label it still appears, with
    // the text it had.
    fieldEndedAction->gameObject().SetActive(true);
    Transform* message = fieldEndedAction->Find("Message");
    Text* label = message ? message->gameObject().GetComponent<Text>() : nullptr;
    if (label)
        label->text = text;
    else
        Log::Warning("GameManager: the message window has no \"Message\" label");
}

void GameManager::ChangeLight() {
    // Without headlights (warned about when the vehicle was chosen) the switch does nothing.
    if (playerHeadLights) ShowSprite(playerHeadLights->ChangeLight());
}

void GameManager::ShowSprite(LightStates state) {
    // Hiding the three sprites first means that one at most is visible, whatever was showing
    // before.
    Show(lightOff, false);
    Show(lightNear, false);
    Show(lightFar, false);
    switch (state) {
    case LightStates::OFF:
        Show(lightOff, true);
        break;
    case LightStates::NEAR:
        Show(lightNear, true);
        break;
    case LightStates::FAR:
        Show(lightFar, true);
        break;
    }
}

void GameManager::EarnButton() {
    TarvAdsManager* ads = TarvAdsManager::Instance();
    if (!ads) {
        // Subscribing anyway would pay at some other button's advert.
        Log::Warning("GameManager: no ads manager for the rewarded advert");
        return;
    }
    // Subscribed before the advert is started, so that a completion raised during the call is not
    // missed. GiveReward takes the subscription off again once it has paid.
    TarvAdsManager::IncentivizedComplited.Add(this, &GameManager::GiveReward);
    ads->ShowRewarded();
}

void GameManager::GiveReward() {
    PlayerData::SetGold(PlayerData::Gold() + kAdvertReward);
    // Saved after the gold is added, so that the reward is part of what is stored.
    Save();
    RefreshMoneyText();
    // Without this, the next rewarded advert to finish would pay here again, even one started by
    // another button.
    TarvAdsManager::IncentivizedComplited.Remove(this, &GameManager::GiveReward);
}

void GameManager::Popup(const std::string& message) {
    // The scene's own pool comes first, the shared instance when this manager has none.
    MonoPull* pool = pull ? pull.get() : MonoPull::Instance();
    if (!pool || !playerTransform) {
        Log::Warning("GameManager: no pool or vehicle for the popup \"" + message + "\"");
        return;
    }
    GameObject* object = pool->Pop(InGamePopup::kPoolKey);
    if (!object) return;
    auto* popup = object->GetComponent<InGamePopup>();
    if (!popup) {
        Log::Error("GameManager: the pooled \"Popup\" has no InGamePopup");
        // The object was already taken out of the pool, so it is handed back under the same key
        // and not lost to it.
        pool->Return(object, InGamePopup::kPoolKey);
        return;
    }
    popup->Show(playerTransform->position(), Color::white(), message, 0);
    // The lift comes after Show, which is given the vehicle's own position. It runs along the
    // vehicle's up direction, so on a slope the popup leans with the vehicle.
    object->transform().Translate(playerTransform->up() * kPopupLift, Space::World);
}

void GameManager::SetStereringType(int i) {
    // Stored even when there is no vehicle to apply it to.
    PlayerData::steeringType = i;
    VehicleController* vehicle = playerVehicleController;
    if (!vehicle) return;
    // Each case writes both flags, so nothing of the previous choice remains: 1 is the wheel, 2 is
    // tilt, and 3 turns both off. Another number leaves the vehicle and the on-screen wheel as
    // they were.
    switch (i) {
    case 1:
        vehicle->steeringWheelControl = true;
        vehicle->tiltSteering = false;
        break;
    case 2:
        vehicle->steeringWheelControl = false;
        vehicle->tiltSteering = true;
        break;
    case 3:
        vehicle->steeringWheelControl = false;
        vehicle->tiltSteering = false;
        break;
    default:
        return;
    }
    if (!steeringWheelSwitch) return;
    if (i == 1)
        steeringWheelSwitch->SetActive();
    else
        steeringWheelSwitch->SetInactive();
}

// ---------------------------------------------------------------- fuel and wear

namespace {

// Keeps a record without a maximum from causing a division by zero: a max of 0 counts as 100, so a
// value of 40 then reads as 40%.
float OrHundred(float max) { return max != 0 ? max : 100.0f; }

std::string Percent(float value, float max) {
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 45 of 60 gives 75%, while 1 of 8 is 12.5 and gives 12%.
    return std::to_string(static_cast<long>(std::nearbyint(value / max * 100))) + "%";
}

} // namespace

// Compared with the stop, reminder and rescue levels, which are therefore shares of a full tank
// and not litres. A tank of 15 out of 60 gives 0.25.
float GameManager::FuelFraction() { return PlayerData::Fuel() / OrHundred(PlayerData::MaxFuel); }

float GameManager::DurabilityFraction() {
    return PlayerData::Durability() / OrHundred(PlayerData::MaxDurability);
}

void GameManager::SetUpFuelConsumption() {
    // Removed before the values change, for two reasons. This runs again for each change of
    // vehicle, and adding without removing would pile up calls. It also keeps the listeners from
    // seeing the new fuel against the old maximum: 30 in a tank of 60 would pass for 30% if the
    // last vehicle held 100.
    PlayerData::FuelChanged.Remove(this, &GameManager::FuelGUIChange);
    PlayerData::FuelChanged.Remove(this, &GameManager::CheckForEmptyPetrolTank);
    // One loop may run at a time; a second one would burn fuel and wear the vehicle twice as fast.
    StopRoutine(fuelRoutine_);
    // Looked up again because the fuel check below works on this controller and must not touch the
    // previous vehicle's engine.
    if (playerTransform) playerVehicleController = VehicleOn(playerTransform->gameObject());
    if (currentPlayerCarInfo) {
        PlayerData::SetFuel(currentPlayerCarInfo->tankVolume);
        PlayerData::MaxFuel = OrHundred(currentPlayerCarInfo->maxTankVolume);
    }
    fuelRoutine_ = StartRoutine(ConsumeFuel());
    PlayerData::FuelChanged.Add(this, &GameManager::FuelGUIChange);
    PlayerData::FuelChanged.Add(this, &GameManager::CheckForEmptyPetrolTank);
    FuelGUIChange();
    // Checked at once, so that a vehicle whose record holds too little fuel has its engine stopped
    // without waiting for the next change.
    CheckForEmptyPetrolTank();
}

void GameManager::SetUpBreaking() {
    // Same order as for fuel: the listeners come off, value and maximum are replaced together, and
    // the listeners go back on.
    PlayerData::DurabilityChanged.Remove(this, &GameManager::DurabilityGUIChange);
    PlayerData::DurabilityChanged.Remove(this, &GameManager::CheckIfCarBroken);
    if (currentPlayerCarInfo) {
        PlayerData::SetDurability(currentPlayerCarInfo->durability);
        PlayerData::MaxDurability = OrHundred(currentPlayerCarInfo->maxDurability);
    }
    PlayerData::DurabilityChanged.Add(this, &GameManager::DurabilityGUIChange);
    PlayerData::DurabilityChanged.Add(this, &GameManager::CheckIfCarBroken);
    DurabilityGUIChange();
}

Routine GameManager::ConsumeFuel() {
    for (;;) {
        // Read afresh on each pass, since the vehicle may have changed or gone during the wait.
        VehicleController* vehicle = playerVehicleController;
        // Standing still costs nothing, even with the engine running; fuel and durability go down
        // together, one step a second while driving.
        if (vehicle && vehicle->engineRunning() && vehicle->speed() > kMovingSpeed) {
            PlayerData::SetFuel(static_cast<float>(PlayerData::Fuel() - kFuelStep));
            PlayerData::SetDurability(static_cast<float>(PlayerData::Durability() - kDurabilityStep));
        }
        co_await WaitSeconds{1};
    }
}

void GameManager::FuelGUIChange() {
    if (fuelText) fuelText->text = Percent(PlayerData::Fuel(), OrHundred(PlayerData::MaxFuel));
}

void GameManager::DurabilityGUIChange() {
    if (breakingText)
        breakingText->text = Percent(PlayerData::Durability(), OrHundred(PlayerData::MaxDurability));
}

void GameManager::CheckForEmptyPetrolTank() {
    if (!playerVehicleController) return;
    // The reminder level and the stop level are tested separately. A low tank starts the reminder,
    // and the engine goes on running until the fraction falls below kFuelStop.
    if (FuelFraction() < kReminderLevel && !messageRefillNeededBlocker)
        StartRoutine(Remind(&GameManager::messageRefillNeededBlocker, "You need to refill your vehicle"));
    CheckEngine(FuelFraction() < kFuelStop, "YOU OUT OF FUEL\n CALL RESCUE");
}

void GameManager::CheckIfCarBroken() {
    // CheckEngine dereferences the controller, so both checks have to leave here when there is
    // none.
    if (!playerVehicleController) return;
    if (DurabilityFraction() < kReminderLevel && !messageRepairNeededBlocker)
        StartRoutine(Remind(&GameManager::messageRepairNeededBlocker, "You need to repair your vehicle"));
    CheckEngine(DurabilityFraction() < kDurabilityStop, "YOU BROKE\n CALL RESCUE");
}

// Called by the fuel check and the wear check, each knowing only its own gauge. To stop the engine
// one empty gauge is enough; to start it both must be above their limits. A vehicle refuelled
// while still broken arrives here with stop false and stays off because of the durability test.
void GameManager::CheckEngine(bool stop, const char* message) {
    VehicleController& vehicle = *playerVehicleController;
    if (stop) {
        // An engine that is already off ends it here, so the message appears once at the stop and
        // not at each later change of the gauge. It also matters because ToggleEngine would start
        // it again.
        if (!vehicle.engineRunning()) return;
        vehicle.ToggleEngine();
        if (popupInfo) popupInfo->Show(message);
    } else if (FuelFraction() >= kFuelStop && DurabilityFraction() >= kDurabilityStop &&
               !vehicle.engineRunning()) {
        vehicle.ToggleEngine();
    }
}

// The flag stays set through both waits, so the many gauge changes in that time lead to one
// reminder. After the pause a gauge that is still low can start the next. The message is taken by
// value because the coroutine uses it after the caller's temporary string is gone.
Routine GameManager::Remind(bool GameManager::*blocker, std::string message) {
    this->*blocker = true;
    co_await WaitSeconds{kReminderDelay};
    if (popupInfo) popupInfo->ShowTimeIndependent(message);
    co_await WaitSeconds{kReminderPause};
    this->*blocker = false;
}

void GameManager::SetFuelInteractionButton(bool setActive, const std::string& text,
                                           std::function<void()> action, bool interactible,
                                           bool setActiveSubtext) {
    SetInteractionButton(interactionButtonGO, interactionSubTextGO, interactionButton, interactionButtonText,
                         setActive, text, std::move(action), interactible, setActiveSubtext);
}

void GameManager::SetRepairInteractionButton(bool setActive, const std::string& text,
                                             std::function<void()> action, bool interactible,
                                             bool setActiveSubtext) {
    SetInteractionButton(interactionRepairButtonGO, interactionRepairSubTextGO, interactionRepairButton,
                         interactionRepairButtonText, setActive, text, std::move(action), interactible,
                         setActiveSubtext);
}

// Shared by the refill and the repair button. Object and subtext are switched even when the Button
// component is missing; text, state and action need the component.
void GameManager::SetInteractionButton(const Ref<GameObject>& go, const Ref<GameObject>& subText,
                                       const Ref<Button>& button, const Ref<Text>& label, bool setActive,
                                       const std::string& text, std::function<void()> action,
                                       bool interactible, bool setActiveSubtext) {
    Show(subText, setActiveSubtext);
    Show(go, setActive);
    if (!button) return;
    button->interactable = interactible;
    if (label) label->text = text;
    // Each offer replaces the last one, otherwise a click would also run the actions of places
    // visited earlier.
    button->RemoveAllListeners();
    if (action) button->AddListener(this, std::move(action));
    // The action runs first, then the button goes.
    if (setActive) button->AddListener(this, [go] { Show(go, false); });
}

// ---------------------------------------------------------------- service areas

namespace {

// Shows the button only with a panel behind it; true when it was offered.
bool Offer(const Ref<Button>& button, const Ref<GameObject>& menu, bool setActive, const char* what) {
    if (!button) {
        if (setActive) Log::Warning(std::string("GameManager: no ") + what + " button");
        // False covers three cases: no button, nothing asked for, or no panel to open. A true
        // result therefore also tells the caller that the button exists.
        return false;
    }
    if (setActive && !menu)
        Log::Warning(std::string("GameManager: no ") + what +
                     " panel in the scene; its button is not offered");
    const bool offered = setActive && menu;
    button->gameObject().SetActive(offered);
    return offered;
}

} // namespace

void GameManager::SetShop(bool setActive) { OfferPanel(shopButton, shopMenu, setActive, "shop"); }

void GameManager::SetDealer(bool setActive) { OfferPanel(dealerButton, dealerMenu, setActive, "dealer"); }

void GameManager::SetWaterShop(bool setActive) {
    OfferPanel(waterShopButton, waterMenu, setActive, "water shop");
}

void GameManager::OfferPanel(const Ref<Button>& button, const Ref<GameObject>& menu, bool setActive,
                             const char* what) {
    // Leaving the area sets the clock going again, because the panel's click handler stopped it.
    if (!setActive) Play();
    // Offered again and again, the button opens its panel once a click.
    if (!Offer(button, menu, setActive, what) || !button->onClick.Empty()) return;
    button->AddListener(this, [this, button = button, menu = menu] {
        if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowInterstitial();
        Show(menu, true);
        Show(controlsCanvas, false);
        if (button) button->gameObject().SetActive(false);
        // Time stands still while the panel is open, until Play is called, for example by this
        // method when the offer is withdrawn.
        Pause();
    });
}

void GameManager::SetGarage(bool setActive) {
    // Offer is tested first, and its true result guarantees the button that the second test
    // dereferences. Unlike the other panels, the garage opens without an advert and leaves the
    // clock running.
    if (!Offer(garageButton, garageMenu, setActive, "garage") || !garageButton->onClick.Empty()) return;
    garageButton->AddListener(this, [this, menu = garageMenu] {
        Show(menu, true);
        Show(controlsCanvas, false);
    });
}

void GameManager::SetSellButton(bool setActive, CargoContainer* cargoContainer) {
    if (!sellButton) {
        if (setActive) Log::Warning("GameManager: no sell button");
        return;
    }
    sellButton->gameObject().SetActive(setActive);
    // Without a container the button is shown or hidden and keeps the listener it had.
    if (!cargoContainer) return;
    // Drops the previous container's listener, so that one click sells one load. The new listener
    // holds a Ref, not the bare pointer, because the trailer may be destroyed before the click.
    sellButton->RemoveAllListeners();
    sellButton->AddListener(this,
                            [this, container = Ref<CargoContainer>(cargoContainer)] { Sell(container); });
}

void GameManager::Sell(CargoContainer* container) {
    // Hidden before anything else, so that the same load cannot be sold by a second click.
    if (sellButton) sellButton->gameObject().SetActive(false);
    if (!container) return; // the trailer is gone with its grain
    FieldsController* prices = fieldsController ? fieldsController.get() : FieldsController::Current();
    if (!prices) {
        // Unpriced, the grain stays where it is.
        Log::Error("GameManager: no fields controller to price the grain");
        return;
    }
    // Priced before the container is emptied below, as the value depends on what it holds. A load
    // worth 120 takes the gold from 500 to 620.
    const int value = prices->CountCargoValue(*container);
    PlayerData::SetGold(PlayerData::Gold() + value);
    // The granary's message may still be up: the sale's own must not be dropped for it.
    if (popupInfo) popupInfo->ShowTimeIndependent("Sold for " + std::to_string(value));
    container->SetContainerCapacity(0);
    TaskController::CountItem(ItemType::SoldMilk);
}

void GameManager::SetHomeStore(ShopCargo* shopCargo) {
    // Seeds or fertilizer alone are enough. Having bought both still counts as one delivery, since
    // CountItem is called once.
    if (!shopCargo || !(shopCargo->FertilizerBought() || shopCargo->SeedsBought())) return;
    TaskController::CountItem(ItemType::DeliveredToHomeStore);
    if (popupInfo) popupInfo->Show("You successfully delivered your purchases.");
}

// ---------------------------------------------------------------- level outcome

namespace {

void PlayOutcomeSound(const char* clip) {
    // A scene without an audio catalogue plays no sound, and the outcome goes on as usual.
    if (AudioManager* audio = AudioManager::Catalogue()) audio->PlaySound(clip);
}

void HideChild(const Ref<GameObject>& parent, const char* name) {
    if (!parent) return;
    if (Transform* child = parent->transform().Find(name)) child->gameObject().SetActive(false);
}

} // namespace

// Level and reward are settled before Save, so the stored profile holds both, and the menu is
// shown after it.
void GameManager::ShowWinMenu() {
    TurnOffCarsGUI();
    PlayOutcomeSound("win");
    Pause();
    // Only winning the newest level unlocks another. Level 3 won with 3 as the highest makes it 4;
    // winning level 2 again leaves it at 3. The second test stops the count at kHighestLevel.
    if (PlayerData::missionLevel == PlayerData::highestLevel &&
        PlayerData::missionLevel < TaskController::kHighestLevel)
        ++PlayerData::highestLevel;
    if (taskController) {
        taskController->AddGold(taskController->currentTask.reward);
        Show(taskController->gameGUI, false);
    }
    Save();
    if (winMenu) winMenu->Show(taskController ? taskController->currentTask.reward : 0);
    HideChild(commonGameGUI, "Pause");
    HideChild(commonGameGUI, "Money");
    Show(commonGUI, false);
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowInterstitial();
}

void GameManager::ShowTaskCompletionMenu() {
    PlayOutcomeSound("win");
    Pause();
    const Task* task = freeRideTaskController ? freeRideTaskController->CurrentTask() : nullptr;
    // Without a current task the menu still opens, with a reward of 0.
    const int reward = task ? task->reward : 0;
    if (taskController) taskController->AddGold(reward);
    Save();
    if (taskCompletionMenu) taskCompletionMenu->Show(reward);
}

void GameManager::GameOver() {
    Pause();
    if (taskController) Show(taskController->gameGUI, false);
    Show(commonGUI, false);
    Show(lose_screen, true);
    TurnOffCarsGUI();
    // Raised after the lose screen is up, so listeners run with the outcome already showing.
    YouLose.Invoke();
    // A free-ride task stopping on YouLose sets the clock going again: the lose screen still holds the game.
    Pause();
    PlayOutcomeSound("fail");
}

void GameManager::Restart() {
    // Time scale is global and would carry over into the loaded scene, so the pause of the outcome
    // screen is lifted first.
    Play();
    gameObject().world().LoadScene(PlayerData::kGameScene);
}

void GameManager::Menu() {
    Play();
    gameObject().world().LoadScene(kMenuScene);
}

void GameManager::NextLevel() {
    Play();
    ++PlayerData::missionLevel;
    // Saved between raising the level and loading the scene, because the new scene's Start loads
    // the profile again.
    Save();
    gameObject().world().LoadScene(PlayerData::kGameScene);
}

void GameManager::LoadLast() {
    // Set before the load, since the new scene reads the level while it starts.
    PlayerData::missionLevel = PlayerData::highestLevel;
    gameObject().world().LoadScene(PlayerData::kGameScene);
}

Transform* GameManager::GetClosestResetPoint() const {
    if (!playerTransform) return nullptr;
    Transform* closest = nullptr;
    // The starting value does not count as a distance: the test on closest accepts the first valid
    // point whatever it is. Of two points equally far away, the earlier one stays.
    float best = 0;
    for (const Ref<Transform>& point : resPoints) {
        if (!point) continue;
        float distance = Vector3::Distance(point->position(), playerTransform->position());
        if (!closest || distance < best) {
            closest = point;
            best = distance;
        }
    }
    return closest;
}

void GameManager::RescueButton() {
    if (!playerTransform) return;
    Transform* point = GetClosestResetPoint();
    // Low fuel is looked at first and sends the vehicle to the second point, low durability to the
    // first one; otherwise the nearest point is used. With both low, fuel wins. In a scene with a
    // single point the fuel case is passed over, and the durability test or the nearest point
    // decides. The size checks guard the fixed indices.
    if (FuelFraction() < kRescueFuel && resPoints.size() > 1)
        point = resPoints[1];
    else if (DurabilityFraction() < kRescueDurability && !resPoints.empty())
        point = resPoints[0];
    // Null when the list is empty or holds no valid point, and also when the chosen fixed entry is
    // unset.
    if (!point) {
        Log::Warning("GameManager: no rescue point");
        return;
    }
    playerTransform->SetPositionAndRotation(point->position(), point->rotation());
    if (auto* body = playerTransform->gameObject().GetComponentInChildren<Rigidbody>(true))
        StartRoutine(HoldStill(Ref<Rigidbody>(body)));
}

// A kinematic body is not moved by forces, so the vehicle does not carry its old motion on from
// the rescue point. The reference is taken by value because it has to last through the wait.
Routine GameManager::HoldStill(Ref<Rigidbody> body) {
    body->SetIsKinematic(true);
    co_await WaitSeconds{kRescueHold};
    // Checked again, as the vehicle may have been destroyed during the wait.
    if (body) body->SetIsKinematic(false);
}

} // namespace furrow
