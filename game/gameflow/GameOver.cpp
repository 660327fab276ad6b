/*
 * Ends the level through the shared GameManager when a collider tagged Player enters the trigger;
 * other colliders are ignored.
 */
#include "game/gameflow/GameOver.h"

#include "engine/physics/Collider.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void GameOver::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameManager* manager = GameManager::instance) manager->GameOver();
}

} // namespace furrow
