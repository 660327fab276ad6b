/*
 * Calls Unfog on the current fog map at its interval, after a random first delay from Start.
 */
#include "game/fog/FogOfWarUnit.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/fog/FogOfWar.h"

namespace furrow {

float FogOfWarUnit::updateFrequency() {
    const FogOfWar* fog = FogOfWar::current();
    return fog ? fog->updateFrequency : 0;
}

void FogOfWarUnit::Start() {
    // Revealers clear at staggered moments, not all in one frame.
    if (FogOfWar::current()) _nextUpdate = Random::value() * updateFrequency();
}

void FogOfWarUnit::Update() {
    _nextUpdate -= Time::deltaTime();
    FogOfWar* fog = FogOfWar::current();
    // The timer also runs down without a map, so a map that appears later is cleared at once.
    if (_nextUpdate > 0 || !fog) return;
    _nextUpdate = fog->updateFrequency;
    fog->Unfog(transform().position(), radius, lineOfSightMask);
}

} // namespace furrow
