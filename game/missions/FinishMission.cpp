/*
 * Turns the player's entry into the trigger into the end of a drive, handing it to the controller
 * of the current game regime. Whether the entry counts is decided there: both controllers ignore a
 * finish that was already taken.
 */
#include "game/missions/FinishMission.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void FinishMission::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    World& world = gameObject().world();
    if (PlayerData::GameRegime() == GameRegime::Free) {
        if (auto* freeRide = world.FindObjectOfType<FreeRideTaskController>(true))
            freeRide->CompleteTask();
        else
            Log::Warning("FinishMission: no free-ride task controller in the scene");
        // Leaves even when no controller was found, so free ride never completes a mission.
        return;
    }
    if (auto* controller = world.FindObjectOfType<TaskController>(true))
        controller->CompleteMission();
    else
        Log::Warning("FinishMission: no mission controller in the scene");
}

} // namespace furrow
