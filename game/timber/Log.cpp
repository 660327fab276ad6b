/*
 * Ends the level on a collision with the ground object, then shows the lost-log message if there
 * is one and hides the ropes found in the world.
 */
#include "game/timber/Log.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "game/gameflow/GameManager.h"
#include "game/towing/Rope.h"

namespace furrow {

void Log::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->name() != kGround) return;
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->GameOver();
    if (manager->lostLogMessage) manager->lostLogMessage->SetActive(true);
    for (Rope* rope : gameObject().world().FindObjectsOfType<Rope>())
        rope->Hide();
}

} // namespace furrow
