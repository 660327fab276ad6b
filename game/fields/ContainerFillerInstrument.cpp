/*
 * Pours grain from the combine into a container under the tube, one unit at a time. The enter
 * event remembers the container, a stay event may move a unit through MoveUnit, and the exit event
 * stops the stream and forgets the container. The locker flag, cleared by Unlock, spaces the
 * units.
 */
#include "game/fields/ContainerFillerInstrument.h"

#include "engine/physics/Collider.h"
#include "game/cargo/CargoContainer.h"
#include "game/fields/FieldsController.h"
#include "game/gameflow/GameManager.h"
#include "game/missions/TaskController.h"
#include "game/profile/PlayerCar.h"

namespace furrow {

void ContainerFillerInstrument::OnTriggerEnter(Collider& other) {
    if (other.CompareTag(CONTAINER_TAG)) container = other.gameObject().GetComponent<CargoContainer>();
}

void ContainerFillerInstrument::OnTriggerStay(Collider& other) {
    GameManager* manager = GameManager::instance;
    PlayerCar* combine = manager ? manager->currentPlayerCarInfo : nullptr;
    if (!other.CompareTag(kContainerTag) || !combine || combine->Capacity() <= 0) {
        StopStream();
        return;
    }
    if (particles && !particles->isPlaying()) particles->Play();
    if (locker) return;
    if (CargoContainer* target = container) MoveUnit(*target);
}

// The pause starts before the outcome is known, so a full container is also tried only once per
// pause.
void ContainerFillerInstrument::MoveUnit(CargoContainer& target) {
    GameManager* manager = GameManager::instance;
    locker = true;
    StartRoutine(Unlock());
    // A full container keeps its load and says so; the unit stays in the combine.
    const int before = target.ContainerCapacity();
    target.SetContainerCapacity(before + 1);
    // An unchanged count means the container took nothing, so neither the combine's grain nor the
    // task count may change: 40 before and 40 after moves nothing, 41 after takes one unit from
    // the combine.
    if (target.ContainerCapacity() == before) return;
    if (FieldsController* controller = FieldsController::Current())
        controller->Harvested(Agriculture::Wheat, -1);
    if (TaskController* missions = manager ? manager->taskController.get() : nullptr)
        missions->IncrementItem(ItemType::TakeMilk, 1);
}

Routine ContainerFillerInstrument::Unlock() {
    co_await WaitSeconds{kUnitPause};
    locker = false;
}

void ContainerFillerInstrument::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(CONTAINER_TAG)) return;
    StopStream();
    container = nullptr;
}

void ContainerFillerInstrument::StopStream() {
    if (particles) particles->Stop();
}

} // namespace furrow
