#include "game/cargo/ShopCargo.h"

#include "engine/core/World.h"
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
    if (auto* missions = gameObject().world().FindObjectOfType<TaskController>())
        missions->ItemIncremented.Add(this, &ShopCargo::OnItemIncremented);
}

void ShopCargo::OnItemIncremented(ItemType item) {
    if (item == ItemType::TukToMixer) SetFertilizerBought(true);
    if (item == ItemType::FeedBought) SetSeedsBought(true);
}

} // namespace furrow
