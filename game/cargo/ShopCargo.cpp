/*
 * Keeps each purchase flag and its shown object in step through the setters, which mission item
 * events call once Start has subscribed to the task controller. Without a game manager or task
 * controller there is no subscription.
 */
#include "game/cargo/ShopCargo.h"

#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"

namespace furrow {

void ShopCargo::SetSeedsBought(bool value) {
    seedsBought = value;
    if (GameObject* shown = seedObject) shown->SetActive(value);
}

void ShopCargo::SetFertilizerBought(bool value) {
    fertilizerBought = value;
    if (GameObject* shown = fertilizeObject) shown->SetActive(value);
}

void ShopCargo::Start() {
    GameManager* manager = GameManager::instance;
    if (TaskController* missions = manager ? manager->taskController.get() : nullptr)
        missions->ItemIncremented.Add(this, &ShopCargo::OnItemIncremented);
}

void ShopCargo::OnItemIncremented(ItemType item) {
    // Fertilizer follows TukToMixer, seeds follow FeedBought.
    if (item == ItemType::TukToMixer) SetFertilizerBought(true);
    if (item == ItemType::FeedBought) SetSeedsBought(true);
}

} // namespace furrow
