/*
 * Records the local poses of the trailer and its logs at start, in free ride only, and restores
 * them whenever a task starts or completes. The pose vectors run parallel to loggingTruckLogs, so
 * an index must mean the same log in all three. Separately, each CarChanged event switches the log
 * bodies between held and simulated. OnDestroy takes back the subscriptions made in Start.
 */
#include "game/timber/LoggingTruckSpawnLogs.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/FreeRideTaskController.h"
#include "game/profile/PlayerData.h"

namespace furrow {

namespace {
constexpr float kOnBed = 1; // metres from the loaded place
}

void LoggingTruckSpawnLogs::Start() {
    if (PlayerData::GameRegime() != GameRegime::Free) return;
    if (trailer) {
        initialTrailerPosition = trailer->localPosition();
        initialTrailerRotation = trailer->localRotation();
    }
    initilaLogsPos.clear();
    initialLogsRot.clear();
    for (const Ref<Transform>& log : loggingTruckLogs) {
        // An empty slot still gets a placeholder pose: if log 1 is missing, the pose of log 2
        // stays at index 2.
        initilaLogsPos.push_back(log ? log->localPosition() : Vector3{});
        initialLogsRot.push_back(log ? log->localRotation() : Quaternion::identity());
    }
    if (GameManager* manager = GameManager::instance) {
        manager->CarChanged.Add(this, &LoggingTruckSpawnLogs::HoldLogsUnlessDriven);
        subscribedToCars_ = true;
    }
    // The event tells only of later changes, so the present state is applied once by hand.
    HoldLogsUnlessDriven();
    freeRide_ = gameObject().world().FindObjectOfType<FreeRideTaskController>(true);
    if (!freeRide_) return;
    freeRide_->TaskStarted.Add(this, &LoggingTruckSpawnLogs::TurnOn);
    freeRide_->TaskCompleted.Add(this, &LoggingTruckSpawnLogs::TurnOff);
}

void LoggingTruckSpawnLogs::OnDestroy() {
    if (subscribedToCars_ && GameManager::instance)
        GameManager::instance->CarChanged.Remove(this, &LoggingTruckSpawnLogs::HoldLogsUnlessDriven);
    if (!freeRide_) return;
    freeRide_->TaskStarted.Remove(this, &LoggingTruckSpawnLogs::TurnOn);
    freeRide_->TaskCompleted.Remove(this, &LoggingTruckSpawnLogs::TurnOff);
}

void LoggingTruckSpawnLogs::Reset() {
    if (trailer) {
        trailer->SetLocalPosition(initialTrailerPosition);
        trailer->SetLocalRotation(initialTrailerRotation);
    }
    for (std::size_t i = 0; i < loggingTruckLogs.size() && i < initilaLogsPos.size(); ++i) {
        Transform* log = loggingTruckLogs[i];
        if (!log) continue;
        // A log that slid off the bed hangs elsewhere: back under the bed first,
        // so that its loaded pose means the bed's.
        if (trailer && log->parent() != trailer.get()) log->SetParent(trailer, false);
        log->SetLocalPosition(initilaLogsPos[i]);
        log->SetLocalRotation(initialLogsRot[i]);
    }
    // Comes last because each velocity is taken at the log's restored position.
    MoveWithBed();
}

void LoggingTruckSpawnLogs::MoveWithBed() {
    auto* truck = GetComponent<Rigidbody>();
    for (const Ref<Transform>& log : loggingTruckLogs) {
        auto* body = log ? log->gameObject().GetComponent<Rigidbody>() : nullptr;
        if (!body || body->isKinematic()) continue;
        // The velocity at the log's own place includes the truck's turn: at 0.5 rad/s, a log 4 m
        // behind the centre moves 2 m/s sideways on top of the truck's speed.
        body->SetVelocity(truck ? truck->GetPointVelocity(log->position()) : Vector3{});
        body->SetAngularVelocity(truck ? truck->angularVelocity() : Vector3{});
    }
}

void LoggingTruckSpawnLogs::HoldLogsUnlessDriven() {
    GameManager* manager = GameManager::instance;
    // Compares addresses, so another truck of the same kind does not count as this one.
    const bool driven = manager && manager->playerCar && &manager->playerCar->gameObject() == &gameObject();
    for (const Ref<Transform>& log : loggingTruckLogs)
        if (auto* body = log ? log->gameObject().GetComponent<Rigidbody>() : nullptr)
            body->SetIsKinematic(!driven);
}

void LoggingTruckSpawnLogs::ShowLogs(bool shown) {
    for (const Ref<Transform>& log : loggingTruckLogs)
        if (log) log->gameObject().SetActive(shown);
}

void LoggingTruckSpawnLogs::TurnOn() {
    // Placed while still hidden, so the logs do not appear where the last task left them.
    Reset();
    ShowLogs(true);
    MoveWithBed(); // the bodies are made as the logs come on
}

void LoggingTruckSpawnLogs::TurnOff() {
    Reset();
    ShowLogs(false);
}

int LoggingTruckSpawnLogs::LogsOnBed() const {
    int onBed = 0;
    for (std::size_t i = 0; i < loggingTruckLogs.size() && i < initilaLogsPos.size(); ++i) {
        const Transform* log = loggingTruckLogs[i];
        if (!log || !log->gameObject().activeInHierarchy() || !trailer) continue;
        // The loaded place is taken through the trailer's present pose, so driving does not change
        // the count. A log 0.9 m from it counts, one at exactly 1 m does not.
        const Vector3 loaded = trailer->TransformPoint(initilaLogsPos[i]);
        if (Vector3::Distance(log->position(), loaded) < kOnBed) ++onBed;
    }
    return onBed;
}

} // namespace furrow
