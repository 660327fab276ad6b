#include "game/presentation/NightLights.h"

#include "engine/render/Light.h"
#include "game/presentation/DayNightController.h"

namespace furrow {

void NightLights::Start() {
    // The lamps start as the scene has them and follow the day's turns.
    if (DayNightController* d = day.get()) d->DayPhaseChanged.Add(this, &NightLights::Apply);
}

void NightLights::OnDestroy() {
    if (DayNightController* d = day.get()) d->DayPhaseChanged.Remove(this, &NightLights::Apply);
}

void NightLights::Apply() {
    DayNightController* d = day.get();
    bool night = d && d->currentPhase == DayNightController::DayPhase::Night;
    for (const Ref<Light>& l : lights)
        if (l) l->SetEnabled(night);
}

} // namespace furrow
