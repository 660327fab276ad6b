/*
 * Hands the target on when the player enters: the controller's zone moves to the next waypoint,
 * which is switched on as this one is switched off.
 */
#include "game/missions/Checkpoint.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/TaskController.h"

namespace furrow {

void Checkpoint::OnTriggerEnter(Collider& other) {
    // Further contacts find reached set and change nothing.
    if (reached || !other.CompareTag("Player")) return;
    reached = true;
    auto* controller = gameObject().world().FindObjectOfType<TaskController>(true);
    if (newTarget) {
        if (controller) controller->SetNewTarget(newTarget);
        newTarget->gameObject().SetActive(true);
        gameObject().SetActive(false);
    } else if (controller && controller->arrow) {
        controller->arrow->gameObject().SetActive(false);
    }
}

} // namespace furrow
