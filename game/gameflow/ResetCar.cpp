/*
 * Passes a trigger entry on to the current GameManager, if one exists.
 */
#include "game/gameflow/ResetCar.h"

#include "game/gameflow/GameManager.h"

namespace furrow {

void ResetCar::OnTriggerEnter(Collider&) {
    if (GameManager* manager = GameManager::instance) manager->RescueButton();
}

} // namespace furrow
