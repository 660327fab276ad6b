/*
 * Turns feed into milk in timed steps and shows the level on a label. Milking runs until
 * SetFillingLevel receives exactly 100, which clears filling and so ends the loop.
 */
#include "game/livestock/MilkStation.h"

#include "game/livestock/Percent.h"
#include "game/missions/EventCounter.h"
#include "game/missions/TaskController.h"

namespace furrow {

void MilkStation::SetFillingLevel(float value) {
    _fillingLevel = value;
    if (indicator) indicator->text = Percent(value);
    if (value != 100) {
        full = false;
        return;
    }
    filling = false;
    full = true;
    EventCounter::Count();
}

void MilkStation::Start() {
    SetFillingLevel(0);
    if (TaskController::CurrentMissionIs(ItemType::TakeMilk)) {
        SetFillingLevel(100);
        full = true;
    }
}

void MilkStation::Uploading() { StartRoutine(Milking()); }

Routine MilkStation::Milking() {
    filling = true;
    while (filling) {
        for (CowFeeder* feeder : cowFeeders)
            if (feeder) feeder->SetFillingLevel(feeder->FillingLevel() - kMilkingStep);
        // From 0, the tenth step lands on exactly 100; the routine then waits once more before it
        // ends.
        SetFillingLevel(_fillingLevel + kMilkingStep);
        co_await WaitSeconds{kMilkingEvery};
    }
}

} // namespace furrow
