/*
 * Fills the component registry in one long call, then hands three reset functions to ClassState.
 * Control first passes through seven group functions for separate areas of the game, then runs
 * down a flat list that pairs each class with its name as a string. The calls pass no results to
 * one another. Adding a component to the flat list takes its header above and a line of its own
 * below.
 */
#include "game/GameTypes.h"

#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/services/AdSettings.h"
#include "game/ads/OpenUrl.h"
#include "game/ads/StoreSettings.h"
#include "game/ads/TarvAdsManager.h"
#include "game/ads/URLButton.h"
#include "game/cargo/CargoTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/fields/FieldsTypes.h"
#include "game/fog/FogTypes.h"
#include "game/gameflow/AlignCar.h"
#include "game/gameflow/CarInteraction.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/Cheats.h"
#include "game/gameflow/ChooseNextMenu.h"
#include "game/gameflow/FirstPersonController.h"
#include "game/gameflow/FirstPersonControllerGUI.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/GameOver.h"
#include "game/gameflow/HideSteeringWheel.h"
#include "game/gameflow/InGamePopup.h"
#include "game/gameflow/MenuController.h"
#include "game/gameflow/OnFootSwitch.h"
#include "game/gameflow/PanelSwitch.h"
#include "game/gameflow/PopupInfo.h"
#include "game/gameflow/RescueLogic.h"
#include "game/gameflow/ResetCar.h"
#include "game/gameflow/SettingsMenu.h"
#include "game/gameflow/SliderKostil.h"
#include "game/gameflow/TakeScreenshot.h"
#include "game/gameflow/TextManager.h"
#include "game/gameflow/WinScreen.h"
#include "game/livestock/CowFeeder.h"
#include "game/livestock/CowMilking.h"
#include "game/livestock/CowWaypoint.h"
#include "game/livestock/KUHN.h"
#include "game/livestock/MilkStation.h"
#include "game/livestock/MilkTruck.h"
#include "game/livestock/Paddock.h"
#include "game/livestock/Pig.h"
#include "game/livestock/PigsPricep.h"
#include "game/livestock/WaterPricep.h"
#include "game/livestock/WaterTanks.h"
#include "game/missions/ChangeNPCImage.h"
#include "game/missions/Checkpoint.h"
#include "game/missions/EventCounter.h"
#include "game/missions/FinishMission.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/PlayerCloseToTarget.h"
#include "game/missions/SetObjActiveOnLevel.h"
#include "game/missions/TaskController.h"
#include "game/missions/TaskGiver.h"
#include "game/missions/Timer.h"
#include "game/missions/TutorialMessages.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BillboardSprite.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraViewManager.h"
#include "game/presentation/CullDistances.h"
#include "game/presentation/DayNightController.h"
#include "game/presentation/JoystickDraw.h"
#include "game/presentation/NightLights.h"
#include "game/presentation/PlayerAnimSounds.h"
#include "game/presentation/PlayerSettings.h"
#include "game/presentation/Rotate.h"
#include "game/presentation/SettingsApplier.h"
#include "game/presentation/SmoothLookAt.h"
#include "game/profile/PlayerData.h"
#include "game/timber/TimberTypes.h"
#include "game/towing/TowingTypes.h"
#include "game/traffic/BotController.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/CarOptimizer.h"
#include "game/traffic/DrawWp.h"
#include "game/traffic/MonoPull.h"
#include "game/traffic/TrafficLight.h"
#include "game/traffic/TrafficManager.h"
#include "game/traffic/Waypoint.h"
#include "game/vehicle/AxisButton.h"
#include "game/vehicle/HeadLights.h"
#include "game/vehicle/VehicleBodyTypes.h"

namespace furrow {

void RegisterGameTypes() {
    // Cargo, economy, field, fog, timber, towing and vehicle body types have their own functions,
    // so look there for a class from those areas that is not in the list below. The game/vehicle
    // folder is split: AxisButton and HeadLights are registered directly in this function.
    RegisterFieldsTypes();
    RegisterCargoTypes();
    RegisterEconomyTypes();
    RegisterTowingTypes();
    RegisterTimberTypes();
    RegisterVehicleBodyTypes();
    RegisterFogTypes();
    // The angle brackets choose the C++ class and the string is the name that scene files carry.
    // Renaming a class needs only the left side changed; changing the string too would leave
    // existing scenes with a name that this function no longer registers.
    ComponentRegistry::Register<AlignCar>("AlignCar");
    ComponentRegistry::Register<AudioManager>("AudioManager");
    ComponentRegistry::Register<BotController>("BotController");
    // The list is only roughly alphabetical, as BotController stands before BillboardSprite here,
    // so search for a name before adding it rather than trusting its place.
    ComponentRegistry::Register<BillboardSprite>("BillboardSprite");
    ComponentRegistry::Register<CameraShake>("CameraShake");
    ComponentRegistry::Register<CameraViewManager>("CameraViewManager");
    ComponentRegistry::Register<CullDistances>("CullDistances");
    ComponentRegistry::Register<DayNightController>("DayNightController");
    ComponentRegistry::Register<NightLights>("NightLights");
    ComponentRegistry::Register<PlayerAnimSounds>("PlayerAnimSounds");
    ComponentRegistry::Register<Rotate>("Rotate");
    ComponentRegistry::Register<SmoothLookAt>("SmoothLookAt");
    // The alphabet starts again here after SmoothLookAt. A class can be in either run: CameraShake
    // is above this line, while CarView and Checkpoint are below it.
    ComponentRegistry::Register<AxisButton>("AxisButton");
    ComponentRegistry::Register<CarInteraction>("CarInteraction");
    ComponentRegistry::Register<CarView>("CarView");
    ComponentRegistry::Register<ChangeNPCImage>("ChangeNPCImage");
    ComponentRegistry::Register<Checkpoint>("Checkpoint");
    ComponentRegistry::Register<Cheats>("Cheats");
    ComponentRegistry::Register<ChooseNextMenu>("ChooseNextMenu");
    ComponentRegistry::Register<CowFeeder>("CowFeeder");
    ComponentRegistry::Register<CowMilking>("CowMilking");
    ComponentRegistry::Register<CarAI>("CarAI");
    ComponentRegistry::Register<CarOptimizer>("CarOptimizer");
    ComponentRegistry::Register<CowWaypoint>("CowWaypoint");
    ComponentRegistry::Register<DrawWp>("DrawWp");
    ComponentRegistry::Register<EventCounter>("EventCounter");
    ComponentRegistry::Register<FinishMission>("FinishMission");
    ComponentRegistry::Register<FreeRideTaskController>("FreeRideTaskController");
    ComponentRegistry::Register<FirstPersonController>("FirstPersonController");
    // The compiler does not compare the string with the class. A copy of the line above with only
    // the class changed would still compile, and would register FirstPersonControllerGUI under the
    // name FirstPersonController.
    ComponentRegistry::Register<FirstPersonControllerGUI>("FirstPersonControllerGUI");
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<GameOver>("GameOver");
    ComponentRegistry::Register<HeadLights>("HeadLights");
    ComponentRegistry::Register<HideSteeringWheel>("HideSteeringWheel");
    ComponentRegistry::Register<InGamePopup>("InGamePopup");
    ComponentRegistry::Register<JoystickDraw>("JoystickDraw");
    ComponentRegistry::Register<KUHN>("KUHN");
    ComponentRegistry::Register<MenuController>("MenuController");
    ComponentRegistry::Register<MonoPull>("MonoPull");
    // A registered class can offer more than its name: here Fields lists link and Operations lists
    // OpenLink, each under a string that needs the same care as this one.
    ComponentRegistry::Register<OpenUrl>("OpenUrl");
    ComponentRegistry::Register<MilkStation>("MilkStation");
    ComponentRegistry::Register<MilkTruck>("MilkTruck");
    ComponentRegistry::Register<Paddock>("Paddock");
    ComponentRegistry::Register<OnFootSwitch>("OnFootSwitch");
    ComponentRegistry::Register<PanelSwitch>("PanelSwitch");
    ComponentRegistry::Register<Pig>("Pig");
    // Odd spellings such as this one are part of the registered name; correcting the string would
    // cut off scenes that hold the old one.
    ComponentRegistry::Register<PigsPricep>("PigsPricep");
    ComponentRegistry::Register<PlayerCloseToTarget>("PlayerCloseToTarget");
    // PlayerData is a component and gets a name; PlayerSettings, despite the similar name, is not
    // in this list and only has its reset registered at the end.
    ComponentRegistry::Register<PlayerData>("PlayerData");
    ComponentRegistry::Register<PopupInfo>("PopupInfo");
    ComponentRegistry::Register<RescueLogic>("RescueLogic");
    ComponentRegistry::Register<ResetCar>("ResetCar");
    ComponentRegistry::Register<SetObjActiveOnLevel>("SetObjActiveOnLevel");
    ComponentRegistry::Register<SliderKostil>("SliderKostil");
    ComponentRegistry::Register<TakeScreenshot>("TakeScreenshot");
    // Fields of this class offers a scene just isNeedBanner, maxBannerType and initializeSdk. The
    // ad-unit ids and the key are copied from AdSettings when the manager wakes, so they depend on
    // the state whose reset is registered below.
    ComponentRegistry::Register<TarvAdsManager>("TarvAdsManager");
    ComponentRegistry::Register<SettingsApplier>("SettingsApplier");
    ComponentRegistry::Register<SettingsMenu>("SettingsMenu");
    ComponentRegistry::Register<TaskController>("TaskController");
    ComponentRegistry::Register<TaskGiver>("TaskGiver");
    ComponentRegistry::Register<TextManager>("TextManager");
    ComponentRegistry::Register<Timer>("Timer");
    ComponentRegistry::Register<TrafficLight>("TrafficLight");
    ComponentRegistry::Register<TrafficManager>("TrafficManager");
    ComponentRegistry::Register<TutorialMessages>("TutorialMessages");
    ComponentRegistry::Register<URLButton>("URLButton");
    ComponentRegistry::Register<WaterPricep>("WaterPricep");
    ComponentRegistry::Register<Waypoint>("Waypoint");
    ComponentRegistry::Register<WaterTanks>("WaterTanks");
    ComponentRegistry::Register<WinScreen>("WinScreen");
    // The settings the ads manager and the store links read.
    ClassState::Register(&AdSettings::ResetClassState);
    // Without this reset, settings given to StoreSettings::Override in one run would still be
    // cached for the next run in the same process.
    ClassState::Register(&StoreSettings::ResetClassState);
    ClassState::Register(&PlayerSettings::ResetClassState);
}

} // namespace furrow
