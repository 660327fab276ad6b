#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <map>

namespace furrow {

class MenuController;
struct PlayerCar;

// The upgrade panel: three ladders (engine, brakes, steering) for one
// vehicle, each level bought at its table price and saved at once. The top
// level of a ladder is the table's size; its button is then disabled.
class UpgradeController : public Component {
public:
    static constexpr int kAdvertReward = 50;
    static constexpr const char* kMenuScene = "menu";

    Ref<Button> Earn;
    Ref<MenuController> menu;
    Ref<Text> moneyText;
    Ref<Text> engineText;
    Ref<Text> breaksText;
    Ref<Text> steerText;
    Ref<Text> engineLevelText;
    Ref<Text> breaksLevelText;
    Ref<Text> steerLevelText;
    Ref<Button> engineButton;
    Ref<Button> breaksButton;
    Ref<Button> towButton; // the steering ladder
    Ref<GameObject> missionButton;
    Ref<GameObject> garageButton;
    Ref<GameObject> startButton;
    Ref<GameObject> mainCamera;
    Ref<GameObject> garageCamera;
    Ref<GameObject> towCamera;
    Ref<GameObject> loggingCamera;
    Ref<GameObject> harvesterCamera;
    Ref<GameObject> kirovetsCamera;
    Ref<GameObject> uazCamera;
    Ref<GameObject> krazCamera;
    Ref<GameObject> fuelTruckCamera;
    Ref<GameObject> loggingTractorCamera;
    Ref<GameObject> mazCamera;
    PlayerCar* plCar = nullptr; // the record being upgraded, in the profile's playerCars

    void UpdateValues();
    void UpgradeEngine();
    void UpgradeBreaks();
    void UpgradeSteering();
    void EarnButton();
    void GiveReward();

    void Fields(FieldVisitor& v);
    template <class O> static void Operations(O& o) {
        o("UpdateValues", &UpgradeController::UpdateValues);
        o("UpgradeEngine", &UpgradeController::UpgradeEngine);
        o("UpgradeBreaks", &UpgradeController::UpgradeBreaks);
        o("UpgradeSteering", &UpgradeController::UpgradeSteering);
        o("EarnButton", &UpgradeController::EarnButton);
        o("GiveReward", &UpgradeController::GiveReward);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The menu's choice, or the driven vehicle's record in the game scene.
    PlayerCar* ChooseRecord() const;
    void SetUpMenuScene();
    // The main and garage cameras as asked, every preview camera off.
    void ShowCameras(bool main, bool garage);
    void Upgrade(int PlayerCar::*level, const std::map<int, int>& table);
    void ShowLadder(int level, const std::map<int, int>& table, Text* price, Text* label, Button* button);
};

} // namespace furrow
