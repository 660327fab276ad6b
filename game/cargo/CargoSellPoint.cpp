/*
 * Switches the sell button as objects tagged as containers enter and leave the trigger, handing
 * the game manager the container on entry and null on exit.
 */
#include "game/cargo/CargoSellPoint.h"

#include "engine/physics/Collider.h"
#include "game/cargo/CargoContainer.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void CargoSellPoint::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(TAG)) return;
    auto* container = other.gameObject().GetComponent<CargoContainer>();
    // The load is checked on entry alone, so a container filled while already inside is not
    // offered until it enters again.
    if (!container || container->ContainerCapacity() <= 0) return;
    if (GameManager* manager = GameManager::instance) manager->SetSellButton(true, container);
}

void CargoSellPoint::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(TAG)) return;
    if (GameManager* manager = GameManager::instance) manager->SetSellButton(false, nullptr);
}

} // namespace furrow
