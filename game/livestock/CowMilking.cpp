/*
 * Polls the milk station from a routine and restarts milking when the station is idle, not full
 * and the player drives the milk truck.
 */
#include "game/livestock/CowMilking.h"

#include "game/gameflow/CarView.h"
#include "game/gameflow/GameManager.h"

namespace furrow {

void CowMilking::Start() { StartRoutine(Watch()); }

// Without a manager or a driven vehicle the answer is false.
bool CowMilking::MilkTruckOnDuty() {
    const GameManager* manager = GameManager::instance;
    const CarView* driven = manager ? manager->playerCar.get() : nullptr;
    return driven && driven->type == CarType::MilkTruck;
}

Routine CowMilking::Watch() {
    // The station sets itself up at its own start first.
    co_await NextFrame{};
    while (true) {
        MilkStation* s = station.get();
        if (s && !s->full && !s->filling && MilkTruckOnDuty()) s->Uploading();
        co_await WaitSeconds{checkEvery};
    }
}

} // namespace furrow
