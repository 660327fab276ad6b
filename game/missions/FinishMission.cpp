#include "game/missions/FinishMission.h"

#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/physics/Collider.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

void FinishMission::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerData::GameRegime() != GameRegime::Missions) return; // free-ride tasks finish elsewhere
    if (auto* controller = gameObject().world().FindObjectOfType<TaskController>(true))
        controller->CompleteMission();
    else
        Log::Warning("FinishMission: no mission controller in the scene");
}

} // namespace furrow
