/*
 * Sells engine, brake and steering levels for one vehicle record. OnEnable picks the record into
 * plCar, arranges cameras and buttons if the menu scene is active, and fills the texts. The three
 * upgrade methods share Upgrade, which differs only in the PlayerCar member and price table passed
 * in, and ShowLadder draws each ladder from the same pair. UpdateValues and Upgrade leave the
 * ladders alone when no record was found.
 */
#include "game/economy/UpgradeController.h"

#include "engine/core/World.h"
#include "game/ads/TarvAdsManager.h"
#include "game/economy/Wallet.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/MenuController.h"
#include "game/profile/PlayerData.h"

#include <string>

namespace furrow {

namespace {

// Lets the camera and button code pass references that a scene has left empty.
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void UpgradeController::Fields(FieldVisitor& v) {
    v("Earn", Earn);
    v("menu", menu);
    v("moneyText", moneyText);
    v("engineText", engineText);
    v("breaksText", breaksText);
    v("steerText", steerText);
    v("engineLevelText", engineLevelText);
    v("breaksLevelText", breaksLevelText);
    v("steerLevelText", steerLevelText);
    v("engineButton", engineButton);
    v("breaksButton", breaksButton);
    v("towButton", towButton);
    v("missionButton", missionButton);
    v("garageButton", garageButton);
    v("startButton", startButton);
    v("mainCamera", mainCamera);
    v("garageCamera", garageCamera);
    v("towCamera", towCamera);
    v("loggingCamera", loggingCamera);
    v("harvesterCamera", harvesterCamera);
    v("kirovetsCamera", kirovetsCamera);
    v("uazCamera", uazCamera);
    v("krazCamera", krazCamera);
    v("fuelTruckCamera", fuelTruckCamera);
    v("loggingTractorCamera", loggingTractorCamera);
    v("mazCamera", mazCamera);
}

// The record is chosen at each opening, since the selected or driven vehicle may have changed. It
// must come first, because the menu set-up and UpdateValues both read plCar.
void UpgradeController::OnEnable() {
    plCar = ChooseRecord();
    if (gameObject().world().activeScene().name() == kMenuScene) SetUpMenuScene();
    UpdateValues();
    TarvAdsManager::IncentivizedComplited.Add(this, &UpgradeController::GiveReward);
}

void UpgradeController::OnDisable() {
    TarvAdsManager::IncentivizedComplited.Remove(this, &UpgradeController::GiveReward);
    // The cameras film for this panel only; the garage shows its own again.
    if (gameObject().world().activeScene().name() == kMenuScene) ShowCameras(false, false);
}

void UpgradeController::Update() {
    if (Earn) Earn->interactable = TarvAdsManager::IsAvailableRewarded();
}

// Tries the most specific choice first. In the menu scene that is the mission's vehicle kind, or
// the current record outside missions; in the game scene it is the kind of the vehicle being
// driven. The result is null only when there is no profile or it has no cars.
PlayerCar* UpgradeController::ChooseRecord() const {
    PlayerData* profile = PlayerData::instance;
    if (!profile) return nullptr;
    PlayerCar* record = nullptr;
    if (gameObject().world().activeScene().name() == kMenuScene) {
        if (menu && menu->gameRegime == GameRegime::Missions)
            record = profile->GetCarOfType(menu->carType);
        else
            record = profile->GetCurrentCar();
        // Before a garage visit no record is current: the menu's kind, or the first.
        if (!record && menu) record = profile->GetCarOfType(menu->carType);
    } else if (GameManager* manager = GameManager::instance; manager && manager->playerCar) {
        record = profile->GetCarOfType(manager->playerCar->type);
    }
    // The last resort for both scenes, for example when no vehicle is being driven or its kind has
    // no record.
    if (!record && !profile->playerCars.empty()) record = &profile->playerCars.front();
    return record;
}

// Turning off the whole preview set means that callers need not know which camera was on before.
void UpgradeController::ShowCameras(bool main, bool garage) {
    Show(garageCamera, garage);
    Show(mainCamera, main);
    // The list holds pointers to the members, so the references are not copied for the loop.
    for (const Ref<GameObject>* camera :
         {&towCamera, &loggingCamera, &harvesterCamera, &kirovetsCamera, &uazCamera, &krazCamera,
          &fuelTruckCamera, &loggingTractorCamera, &mazCamera})
        Show(*camera, false);
}

// Missions show the mission and start buttons and may use a preview camera; otherwise the garage
// button appears with the main and garage cameras.
void UpgradeController::SetUpMenuScene() {
    const bool missions = menu && menu->gameRegime == GameRegime::Missions;
    // Starts from all cameras off, so a preview from an earlier opening cannot stay on beside the
    // new one.
    ShowCameras(false, false);
    if (missions && plCar) {
        if (plCar->type == CarType::Harvester) Show(loggingCamera, true);
        if (plCar->type == CarType::Traktor) Show(harvesterCamera, true);
    } else if (!missions) {
        ShowCameras(true, true);
    }
    Show(missionButton, missions);
    Show(startButton, missions);
    Show(garageButton, !missions);
    Show(garageCamera, !missions);
}

// The money is shown even without a record; the ladders need one.
void UpgradeController::UpdateValues() {
    if (moneyText) moneyText->text = std::to_string(PlayerData::Gold());
    if (!plCar) return;
    ShowLadder(plCar->engineUpgrade, PlayerData::EngineUpgrade, engineText, engineLevelText, engineButton);
    ShowLadder(plCar->brakeUpgrade, PlayerData::BreaksUpgrade, breaksText, breaksLevelText, breaksButton);
    ShowLadder(plCar->steerUpgrade, PlayerData::SteerUpgrade, steerText, steerLevelText, towButton);
}

// The current level is the key for the price of the next one. With five entries keyed 0 to 4,
// level 4 shows the last price and keeps its button enabled, while level 5 finds no entry, shows
// an empty price and equals the table size, which disables the button.
void UpgradeController::ShowLadder(int level, const std::map<int, int>& table, Text* price, Text* label,
                                   Button* button) {
    auto at = table.find(level);
    if (price) price->text = at == table.end() ? "" : std::to_string(at->second);
    if (label) label->text = "LEVEL " + std::to_string(level);
    if (button) button->interactable = level != static_cast<int>(table.size());
}

void UpgradeController::UpgradeEngine() { Upgrade(&PlayerCar::engineUpgrade, PlayerData::EngineUpgrade); }

void UpgradeController::UpgradeBreaks() { Upgrade(&PlayerCar::brakeUpgrade, PlayerData::BreaksUpgrade); }

void UpgradeController::UpgradeSteering() { Upgrade(&PlayerCar::steerUpgrade, PlayerData::SteerUpgrade); }

// The member pointer selects which of the record's levels to raise, so the three ladders share one
// set of checks. With five entries keyed 0 to 4, a level of 4 pays the entry at 4 and becomes 5,
// and the next call returns at the size check.
void UpgradeController::Upgrade(int PlayerCar::*level, const std::map<int, int>& table) {
    if (!plCar) return;
    // A reference into the record, so the increment below changes the profile's data directly.
    int& current = plCar->*level;
    // The top level is complete; a level the table does not price cannot be bought either.
    if (current >= static_cast<int>(table.size())) return;
    auto at = table.find(current);
    // Pay is evaluated only after the entry is known to exist, and it is the last check, so money
    // is not taken for a level that cannot be granted.
    if (at == table.end() || !Wallet::Pay(at->second)) return;
    ++current;
    UpdateValues();
    // The record must be marked as changed before Save, which would otherwise not be told to write
    // the new level.
    Wallet::RecordsChanged();
    Wallet::Save();
    Wallet::PlayPurchaseSound();
}

void UpgradeController::EarnButton() {
    if (TarvAdsManager* ads = TarvAdsManager::Instance()) ads->ShowRewarded();
}

// Runs from the advert's completion event, not from the button click, so an advert that does not
// complete pays nothing.
void UpgradeController::GiveReward() {
    Wallet::Earn(kAdvertReward);
    Wallet::Save();
    // Only the money is redrawn, since a reward leaves the levels and prices as they were.
    if (moneyText) moneyText->text = std::to_string(PlayerData::Gold());
}

} // namespace furrow
