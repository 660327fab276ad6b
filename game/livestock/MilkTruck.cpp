/*
 * Moves milk in whole loads: a full station fills the truck, and a sale empties it for a fixed
 * price. Both actions test full first, and a refused one only shows a popup, leaving gold and
 * mission counts alone. Fill keeps the level, the flag and the panel label in step.
 */
#include "game/livestock/MilkTruck.h"

#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/PopupInfo.h"
#include "game/livestock/MilkStation.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {

void Show(const char* message) {
    if (GameManager* manager = GameManager::instance; manager && manager->popupInfo)
        manager->popupInfo->Show(message);
}

} // namespace

void MilkTruck::Start() {
    if (TaskController::CurrentMissionIs(ItemType::SoldMilk)) StartRoutine(StartFull());
}

// The in-game controller, which brings the truck out before its own
// start, finds the panel's label at that start.
Routine MilkTruck::StartFull() {
    co_await NextFrame{};
    Fill(100, "100%");
}

void MilkTruck::TakeMilk(MilkStation& station) {
    if (full) {
        Show("Milk truck already full");
        return;
    }
    if (!station.full) {
        Show("Milking machine has not been filled to 100%.");
        return;
    }
    EventCounter::Count();
    Fill(100, "100");
    station.full = false;
    // Emptying does not resume milking: reaching 100 cleared the station's filling flag, so
    // Uploading has to be called again.
    station.SetFillingLevel(0);
    TaskController::CountItem(ItemType::TakeMilk);
}

void MilkTruck::SellMilk() {
    if (!full) {
        Show("Milk truck empty");
        return;
    }
    EventCounter::Count();
    Fill(0, "0");
    PlayerData::SetGold(PlayerData::Gold() + kMilkPrice);
    TaskController::CountItem(ItemType::SoldMilk);
}

// Level and flag are set even when there is no manager or label to show them.
void MilkTruck::Fill(float level, const char* shown) {
    fillingLevel = level;
    full = level == 100;
    GameManager* manager = GameManager::instance;
    if (Text* label = manager ? manager->containerMilkTruckText.get() : nullptr) label->text = shown;
}

} // namespace furrow
