/*
 * Ends the level when a collider tagged Player enters, provided a GameManager exists.
 */
#include "game/timber/LoseTrigger.h"

#include "engine/physics/Collider.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void LoseTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && GameManager::instance) GameManager::instance->GameOver();
}

} // namespace furrow
