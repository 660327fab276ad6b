/*
 * Stores the water level and mirrors it on the carter's own label and the manager's panel, either
 * of which may be absent.
 */
#include "game/livestock/WaterPricep.h"

#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/livestock/Percent.h"
#include "game/missions/TaskController.h"

namespace furrow {

void WaterPricep::SetFillingLevel(float value) {
    _fillingLevel = value;
    full = value == 100;
    const std::string shown = Percent(value);
    GameManager* manager = GameManager::instance;
    if (Text* label = manager ? manager->containerWaterPricepText.get() : nullptr) label->text = shown;
    if (indicator) indicator->text = shown;
}

void WaterPricep::Start() {
    // In other missions the level and both labels stay as they were.
    if (TaskController::CurrentMissionIs(ItemType::WaterBought)) SetFillingLevel(100);
}

} // namespace furrow
