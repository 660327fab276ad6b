/*
 * Hangs cargo under the bed on entry; on exit moves it beside the player's vehicle, under the same
 * parent.
 */
#include "game/timber/LogTrigger.h"

#include "engine/physics/Collider.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void LogTrigger::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(kCargoTag)) other.transform().SetParent(&transform());
}

void LogTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kCargoTag)) return;
    GameManager* manager = GameManager::instance;
    Transform* vehicle = manager ? manager->playerTransform.get() : nullptr;
    // Without a player vehicle the cargo is left with no parent.
    other.transform().SetParent(vehicle ? vehicle->parent() : nullptr);
}

} // namespace furrow
