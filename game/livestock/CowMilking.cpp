#include "game/livestock/CowMilking.h"

namespace furrow {

void CowMilking::Start() { StartRoutine(Watch()); }

Routine CowMilking::Watch() {
    // The station sets itself up at its own start first.
    co_await NextFrame{};
    while (true) {
        if (MilkStation* s = station.get(); s && !s->full && !s->filling) s->Uploading();
        co_await WaitSeconds{checkEvery};
    }
}

} // namespace furrow
